// Out-of-line destructor of ICommand.
#include "icommand.h"

pkf::fwk::ICommand::~ICommand() = default;
