// The entry point of the test-only module that drives the plug-in after dlopen.
#pragma once

#include <cstddef>

extern "C" {

// What the probe did and saw; owned by the caller, which outlives the module.
struct sPluginProbeReport {
    // Deletions of the probe's own builders, counted by their destructors.
    int keptBuilderDeletions;         // registered accessor builder, kept
    int unregisteredBuilderDeletions; // registered, then unregistered
    int replacedLeafDeletions;        // direct leaf builder replaced under its key
    int replacementLeafDeletions;     // the builder that replaced it, kept
    int replacedLeafDeletionsAtOnce;  // replacedLeafDeletions right after the replacement

    // The default builders the registry answered, by lookup: node, port and
    // data accessor builders, set/get node builder, bool, text and asset
    // reference leaf builders, enum leaf builder. Null where none answered.
    const void* defaultBuilders[8];
    // Where the unregistered builder lives: storage of the caller, so that a
    // wrong delete of it is a free of memory malloc never gave.
    alignas(std::max_align_t) unsigned char unregisteredBuilderStorage[64];

    // The view filled on the sample graph's node: rows and groups seen.
    int rowsFilled;
    int groupsFilled;
    // Set when a step failed; a short text, or empty.
    char failure[256];
};

// Loads the graph file at samplePath, uses the registry, registers and
// unregisters the probe's builders, fills an inspector on nodeName and tears
// everything down except the registry. Answers 0 on success.
typedef int (*TorvoPluginProbeFunction)(const char* samplePath, const char* nodeName, sPluginProbeReport* report);
int TorvoPluginProbeRun(const char* samplePath, const char* nodeName, sPluginProbeReport* report);
}
