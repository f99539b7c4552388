// Out-of-line destructor and merge defaults of ICommand.
#include "icommand.h"

pkf::fwk::ICommand::~ICommand() = default;

bool pkf::fwk::ICommand::CanMergeWith(const ICommand&) const
{
    return false;
}

void pkf::fwk::ICommand::MergeWith(const ICommand&)
{
}

bool pkf::fwk::ICommand::ChangesNothing() const
{
    return false;
}
