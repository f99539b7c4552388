// Test-only module: reaches the plug-in's registry and controller after the test dlopens it.
#include "pluginprobe.h"

#include "cgraph.h"
#include "cgraphfile.h"
#include "cinspectorview.h"
#include "cqtinspectorview.h"
#include "ctorvocontroller.h"
#include "cundostackcommandmanager.h"
#include "itorvoaccessorleafuibuilder.h"
#include "itorvoaccessoruibuilder.h"
#include "torvodatamodel.h"
#include "torvouibuilderregistry.h"

#include <QUndoStack>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>

using namespace torvo::datamodel;

namespace {

// An accessor builder of another plug-in: accepts nothing, counts its deletion.
class CountedAccessorBuilder : public ITorvoAccessorUIBuilder {
public:
    explicit CountedAccessorBuilder(int* deletions)
        : m_deletions(deletions)
    {
    }
    // The count is written through a pointer into the caller's report, so it can still be read
    // once the builder is gone. The report must therefore live at least as long as the builder.
    ~CountedAccessorBuilder() override { ++*m_deletions; }
    // Declines each accessor, so that the probe's builder does not take over a row from the
    // default builders.
    bool CanBuildUI(const UnspecifiedAccessor&) override { return false; }
    void BuildUI(const UnspecifiedAccessor&, CInspectorView*, CInspectorController*, CInspectorView::sInspectorElement*,
                 CInspectorView::sRequestSize*) override
    {
    }
    ITorvoAccessorUIController* CreateUIController(const UnspecifiedAccessor&) override { return nullptr; }

private:
    int* m_deletions;
};

// A direct leaf builder of another plug-in: builds nothing, counts its deletion.
class CountedLeafBuilder : public ITorvoAccessorLeafUIBuilder {
public:
    explicit CountedLeafBuilder(int* deletions)
        : m_deletions(deletions)
    {
    }
    ~CountedLeafBuilder() override { ++*m_deletions; }
    bool CanBuildLeafUI(const UnspecifiedAccessor&) override { return false; }
    std::pair<CInspectorDataWidget*, CInspectorDataElement*> BuildLeafUI(const UnspecifiedAccessor&) override
    {
        return {nullptr, nullptr};
    }

private:
    int* m_deletions;
};

// Only the size is checked here; the alignment comes from the alignas on the storage in the
// report.
static_assert(sizeof(CountedAccessorBuilder) <= sizeof(sPluginProbeReport::unregisteredBuilderStorage),
              "the unregistered builder must fit the caller's storage");

const char* const kProbeKey = "0BADC0DE-0000-4000-8000-00000000FACE";
const char* const kBoolKey = "DEA427F9-9A87-461F-957F-D59BF41DA64F";
const char* const kTextKey = "D79A2CDE-75C8-4E46-BC76-9D91A0FB46C7";
const char* const kAssetKey = "4AC5DAF5-9C58-4E53-8EF3-DCF92F22ABF5";

void SetFailure(sPluginProbeReport* report, const char* text)
{
    // The text passes through "%s" so that a percent sign in an error message is not read as a
    // format. Longer messages are cut to 255 characters plus the terminator.
    std::snprintf(report->failure, sizeof report->failure, "%s", text);
}

// A file that cannot be opened gives an empty string and no error of its own; the caller learns of
// it only through what parsing the text answers.
std::string ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Items of the graph that each default builder accepts.
struct sSampleTargets {
    NodeAccessor functionNode;
    NodeAccessor setGetNode;
    PortDescriptorAccessor port;
    PortDescriptorAccessor enumPort;
    DataAccessor value;
};

// Keeps the first match of each sort in graph order. A sort the graph lacks leaves its accessor as
// default-constructed.
void FindTargets(const CGraph& graph, sSampleTargets& targets)
{
    for (const CompoundAccessor& compound : graph.GetCompounds()) {
        for (NodeIterator nodes = compound.GetNodes(); !nodes.IsDone(); nodes.Next()) {
            const NodeAccessor& node = nodes.Get();
            // Set/get nodes are recorded apart and then skipped, so their ports never serve as
            // port or enumPort.
            if (Helpers::IsGetSetDataNode(node)) {
                if (!targets.setGetNode.IsValid())
                    targets.setGetNode = node;
                continue;
            }
            if (!targets.functionNode.IsValid())
                targets.functionNode = node;
            // The scan goes on after the first function node because the first port and the first
            // port with an enum definition may sit on different nodes. They may also be the same
            // port.
            for (PortDescriptorIterator ports = node.GetPorts(); !ports.IsDone(); ports.Next()) {
                if (!targets.port.IsValid())
                    targets.port = ports.Get();
                // A new map for each port, so that entries of an earlier port cannot make this one
                // look like an enum.
                std::map<int, std::string> definition;
                ports.Get().GetEnumDefinition(definition);
                if (!definition.empty() && !targets.enumPort.IsValid())
                    targets.enumPort = ports.Get();
            }
        }
    }
    const std::vector<DataAccessor> values = graph.GetValues();
    if (!values.empty())
        targets.value = values.front();
}

// The slot order is the one the report documents, and the caller reads it by index. It has to run
// before the probe registers its own builders, so that the answers reflect the registry as the
// plug-in set it up.
void RecordDefaultBuilders(TorvoUIBuilderRegistry& registry, const sSampleTargets& targets, sPluginProbeReport* report)
{
    report->defaultBuilders[0] = registry.GetAccessorUIBuilder(UnspecifiedAccessor(targets.functionNode));
    report->defaultBuilders[1] = registry.GetAccessorUIBuilder(UnspecifiedAccessor(targets.port));
    report->defaultBuilders[2] = registry.GetAccessorUIBuilder(UnspecifiedAccessor(targets.value));
    report->defaultBuilders[3] = registry.GetAccessorUIBuilderForNode(UnspecifiedAccessor(targets.setGetNode));
    // The explicit std::string selects the lookup by key; the last slot uses the lookup by
    // accessor instead.
    report->defaultBuilders[4] = registry.GetAccessorLeafUIBuilder(std::string(kBoolKey));
    report->defaultBuilders[5] = registry.GetAccessorLeafUIBuilder(std::string(kTextKey));
    report->defaultBuilders[6] = registry.GetAccessorLeafUIBuilder(std::string(kAssetKey));
    report->defaultBuilders[7] = registry.GetAccessorLeafUIBuilder(UnspecifiedAccessor(targets.enumPort));
}

// Registers the probe's builders: one kept, one unregistered again (it lives
// in the caller's storage and is never deleted), and a leaf builder replaced
// under its key by a second one, which the registry keeps.
void RegisterOutsideBuilders(TorvoUIBuilderRegistry& registry, sPluginProbeReport* report)
{
    // Nothing in the probe deletes this builder; a count above zero shows that its destructor ran
    // elsewhere.
    registry.RegisterAccessorUIBuilder(new CountedAccessorBuilder(&report->keptBuilderDeletions));

    // Placement new puts the object in the caller's storage, so it has no heap block of its own
    // and must not be passed to delete.
    auto* unregistered = new (report->unregisteredBuilderStorage)
        CountedAccessorBuilder(&report->unregisteredBuilderDeletions);
    registry.RegisterAccessorUIBuilder(unregistered);
    registry.UnregisterAccessorUIBuilder(unregistered);

    registry.RegisterDirectTypeLeafUIBuilder(new CountedLeafBuilder(&report->replacedLeafDeletions), kProbeKey);
    registry.RegisterDirectTypeLeafUIBuilder(new CountedLeafBuilder(&report->replacementLeafDeletions), kProbeKey);
    // Taken right after the replacement, so that a deletion at that moment can be told from one at
    // a later teardown.
    report->replacedLeafDeletionsAtOnce = report->replacedLeafDeletions;
}

void CountView(const std::vector<CInspectorView::sInspectorElement*>& items, sPluginProbeReport* report)
{
    // Walks all depths. Items that are neither row nor group are not counted, but their children
    // are. The counters are only added to, so the caller has to hand in a zeroed report.
    for (const CInspectorView::sInspectorElement* item : items) {
        if (item->m_Kind == CInspectorView::eRow)
            ++report->rowsFilled;
        else if (item->m_Kind == CInspectorView::eGroup)
            ++report->groupsFilled;
        CountView(item->m_Children, report);
    }
}

void FillView(const CGraph& graph, const char* nodeName, const sSampleTargets& targets, sPluginProbeReport* report)
{
    // The first function node is the fallback when no compound has a node called nodeName. If
    // several compounds have one, the last match wins.
    NodeAccessor node = targets.functionNode;
    for (const CompoundAccessor& compound : graph.GetCompounds()) {
        if (compound.FindNode(nodeName).IsValid())
            node = compound.FindNode(nodeName);
    }
    // Locals are destroyed in reverse order: the controller goes first, then the view, the manager
    // and the stack, so each object outlives those declared after it that point to it.
    QUndoStack stack;
    pkf::fwk::CUndoStackCommandManager manager(&stack);
    CQTInspectorView view;
    CTorvoController controller;
    // View and controller are linked both ways before a target is set, since filling needs both
    // directions.
    controller.SetView(&view);
    view.SetController(&controller);
    view.resize(480, 900);
    controller.SetTarget(&manager, UnspecifiedAccessor(node), nullptr);
    controller.FillInspectorView();
    // Counted before any dirty record is delivered, so the numbers describe the fill alone.
    CountView(view.GetTopLevel(), report);
    CInspectorController::DeliverDirtyRecords();
    controller.Clear();
    // Clearing may queue records again; they are delivered while the view and the controller still
    // exist.
    CInspectorController::DeliverDirtyRecords();
}

} // namespace

// C linkage and default visibility keep the plain name findable by dlsym, even in a module built
// with hidden symbols.
extern "C" __attribute__((visibility("default"))) int TorvoPluginProbeRun(const char* samplePath, const char* nodeName,
                                                                         sPluginProbeReport* report)
{
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(ReadFile(samplePath), samplePath, &error);
    // On failure the registry has not been touched, so the builder slots and counters stay as the
    // caller set them.
    if (!graph) {
        SetFailure(report, error.c_str());
        return 1;
    }
    sSampleTargets targets;
    FindTargets(*graph, targets);

    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    RecordDefaultBuilders(registry, targets, report);
    RegisterOutsideBuilders(registry, report);
    // The view, controller and undo stack live only inside this call, so they are gone before the
    // graph is freed at return. The registered builders stay in the registry.
    FillView(*graph, nodeName, targets, report);
    return 0;
}
