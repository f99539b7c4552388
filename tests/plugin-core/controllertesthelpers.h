// Small helpers shared by the controller tests: a document, records, a sink, a context and a filter.
#pragma once

#include "inspectortestsupport.h"

#include "itorvocontrollersink.h"
#include "itorvoportfilter.h"
#include "torvodatamodel.h"

#include <string>
#include <vector>

namespace torvotest {

// Main holds "Mixer" (float ports gain and bias) and "Other" (float level).
inline std::string MixerDocument()
{
    return MakeDocument("",
                        R"({"name":"Mixer","ports":[{"name":"gain","type":"float","value":0.5},
                            {"name":"bias","type":"float"}]},
                           {"name":"Other","ports":[{"name":"level","type":"float"}]})");
}

// A record of another kind whose tag reads like the refill tag.
struct ForeignRecord : CInspectorController::IDirtyControllerDataInfo {
    const char* GetType() const override
    {
        static const char text[] = "Refill inspector";
        return text;
    }
};

struct CountingSink : ITorvoControllerSink {
    void NeededHeightChanged() override { ++m_Calls; }
    int m_Calls = 0;
};

class TestContext : public torvo::ITorvoEditorContext {
public:
    explicit TestContext(int tag)
        : m_Tag(tag)
    {
        ++s_Live;
    }
    TestContext(const TestContext& other)
        : torvo::ITorvoEditorContext(other)
        , m_Tag(other.m_Tag)
    {
        ++s_Live;
    }
    ~TestContext() override
    {
        --s_Live;
        if (m_pEvents)
            m_pEvents->push_back("context");
    }
    ITorvoEditorContext* Clone() const override { return new TestContext(*this); }
    int m_Tag;
    std::vector<std::string>* m_pEvents = nullptr;
    static inline int s_Live = 0;
};

class RecordingFilter : public ITorvoPortFilter {
public:
    RecordingFilter(std::string name, bool accepts, std::vector<std::string>& events)
        : m_Name(std::move(name))
        , m_bAccepts(accepts)
        , m_Events(events)
    {
    }
    ~RecordingFilter() override { m_Events.push_back("~" + m_Name); }
    bool AcceptPort(const torvo::datamodel::PortDescriptorAccessor&) override
    {
        m_Events.push_back(m_Name);
        return m_bAccepts;
    }

private:
    std::string m_Name;
    bool m_bAccepts;
    std::vector<std::string>& m_Events;
};

} // namespace torvotest
