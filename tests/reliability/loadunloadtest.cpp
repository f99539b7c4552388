// Loading and unloading the plug-in with dlopen/dlclose: what the registry owns is deleted exactly once.
#include "pluginprobe.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define TORVO_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVO_HAS_ASAN 1
#endif
#endif

#ifdef TORVO_HAS_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

const char* const kDefaultBuilderNames[8] = {"TorvoNodeBuilder",  "TorvoPortBuilder",  "TorvoDataBuilder",
                                             "TorvoSetGetDataNodeBuilder", "TorvoBoolBuilder", "TorvoTextBuilder",
                                             "TorvoAssetUIDBuilder", "TorvoEnumBuilder"};

bool IsLoaded(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// The sample graph's "Mixer" node is a function node with rows of several kinds.
std::string SamplePath()
{
    return std::string(TORVO_SOURCE_DIR) + "/examples/sample.json";
}

TEST(PluginLoading, UnloadDeletesWhatTheRegistryOwnsExactlyOnce)
{
    // The test executable does not link the plug-in: only the probe holds it.
    ASSERT_FALSE(IsLoaded(TORVO_PLUGIN_LIBRARY)) << "the plug-in is loaded before the probe";

    void* probe = dlopen(TORVO_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(probe, nullptr) << dlerror();
    ASSERT_TRUE(IsLoaded(TORVO_PLUGIN_LIBRARY));
    auto run = reinterpret_cast<TorvoPluginProbeFunction>(dlsym(probe, "TorvoPluginProbeRun"));
    ASSERT_NE(run, nullptr) << dlerror();

    sPluginProbeReport report = {};
    const int result = run(SamplePath().c_str(), "Mixer", &report);
    ASSERT_EQ(result, 0) << report.failure;

    for (int i = 0; i < 8; ++i)
        EXPECT_NE(report.defaultBuilders[i], nullptr) << kDefaultBuilderNames[i] << " was not answered by the registry";
    EXPECT_GT(report.rowsFilled, 0) << "the inspector showed no row";
    EXPECT_EQ(report.replacedLeafDeletionsAtOnce, 1) << "a replaced leaf builder is deleted when it is replaced";
    EXPECT_EQ(report.keptBuilderDeletions, 0);
    EXPECT_EQ(report.replacementLeafDeletions, 0);

    EXPECT_EQ(dlclose(probe), 0) << dlerror();
    EXPECT_FALSE(IsLoaded(TORVO_PLUGIN_LIBRARY)) << "dlclose did not unload the plug-in";

    EXPECT_EQ(report.keptBuilderDeletions, 1) << "a registered builder is deleted once when the plug-in unloads";
    EXPECT_EQ(report.replacementLeafDeletions, 1) << "the builder stored under a key is deleted once at unload";
    EXPECT_EQ(report.replacedLeafDeletions, 1) << "a replaced builder is not deleted again at unload";
    EXPECT_EQ(report.unregisteredBuilderDeletions, 0) << "an unregistered builder belongs to its caller again";

#ifdef TORVO_HAS_ASAN
    // The default builders' memory went back to the allocator: freed memory
    // is poisoned while it sits in the sanitizer's quarantine. A second
    // delete would have stopped the test with a double-free report.
    for (int i = 0; i < 8; ++i) {
        if (report.defaultBuilders[i]) {
            EXPECT_TRUE(__asan_address_is_poisoned(report.defaultBuilders[i]))
                << kDefaultBuilderNames[i] << " was not deleted when the plug-in unloaded";
        }
    }
#endif
}

} // namespace
