// Out-of-line special members of ITorvoControllerSink.
#include "itorvocontrollersink.h"

// Defines the sink's construction and copying as defaults, which transfer nothing because the
// interface holds no data.
ITorvoControllerSink::ITorvoControllerSink() = default;
ITorvoControllerSink::ITorvoControllerSink(const ITorvoControllerSink&) = default;
ITorvoControllerSink& ITorvoControllerSink::operator=(const ITorvoControllerSink&) = default;
