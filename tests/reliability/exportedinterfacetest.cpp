// The plug-in library's dynamic symbol table: its classes exported with their members, nothing of host/.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// What one class must export: its type information (polymorphic classes) and the members named
// here, each given as the start of its demangled name. Inline members are
// compiled into the caller and need no export; interfaces whose constructors
// and assignment are implicit are listed with what they define out of line.
struct sExportedClass {
    // Goes unchanged into the gtest name, so it must be unique in the table and made of letters,
    // digits and underscores. RequiredSymbols also repeats it as the constructor name ("UIDWidget"
    // gives "UIDWidget::UIDWidget()"), which works because the listed names carry no namespace.
    const char* name;
    // Makes RequiredSymbols ask for the class's typeinfo and vtable. It must be false for a class
    // without virtual functions, since the compiler emits no vtable for one and the test could not
    // pass.
    bool polymorphic;
    // Symbol prefixes, or the tags kCopyable and kQtObject, which stand for four symbols apiece.
    // The list may be empty: ITorvoControllerSink then requires just its typeinfo and vtable.
    std::vector<const char*> members;
};

// The two tags are recognised by address, not by text, so table entries must name these constants.
// A literal spelled "@copyable" is not guaranteed to share the address and could be looked up as
// if it were a symbol.
const char* const kCopyable = "@copyable"; // default and copy constructors, assignment, destructor
const char* const kQtObject = "@qt";       // metaObject, qt_metacast, qt_metacall, staticMetaObject

// The table is a function-local static, built on the first call, so it is ready whenever gtest
// asks for the parameters, whatever the order in which globals are initialised.
const std::vector<sExportedClass>& ExportedClasses()
{
    // Entries are matched as prefixes, so where the text stops decides how strict it is.
    // "SetTarget(" accepts whatever parameters follow, "CallCommand(char const*, unsigned long)"
    // pins them, and "GetType()" also accepts a const member because " const" comes after the
    // match. Types must be spelled as the demangler prints them: "char const*", not "const char*".
    // GetAccessorLeafUIBuilder is listed twice to demand both overloads; the second stops at
    // "(std::" and so does not depend on how the rest of the type is printed.
    static const std::vector<sExportedClass> classes = {
        // Controllers.
        {"CTorvoController", true,
         {"CTorvoController::CTorvoController()", "CTorvoController::~CTorvoController()",
          "CTorvoController::FillInspectorView()", "CTorvoController::CreateNewControllerFromSelf()",
          "CTorvoController::WantGroupAroundRoot()", "CTorvoController::CallCommand(char const*, unsigned long)",
          "CTorvoController::HandleDirtyItem(", "CTorvoController::HandleDirtyController(",
          "CTorvoController::GetModifier()", "CTorvoController::CanDisplayPortTarget(",
          "CTorvoController::SetTarget(", "CTorvoController::Clear()", "CTorvoController::PostRefillInspector()",
          "CTorvoController::PostLayoutRequest()", "CTorvoController::InstallPortFilter(",
          "CTorvoController::SetSink(", "CTorvoController::SetAsChild(bool)",
          "CTorvoController::CreateChildInspectorOnTarget(", "CTorvoController::GetCommandManager() const",
          "CTorvoController::GetEditorContext() const", "CTorvoController::GetControllerData()"}},
        {"TorvoCompoundController", true,
         {"TorvoCompoundController::TorvoCompoundController()", "TorvoCompoundController::~TorvoCompoundController()",
          "TorvoCompoundController::InitOnTarget(", "TorvoCompoundController::CallCommand(char const*, unsigned long)",
          "TorvoCompoundController::HandleDirtyItem(", "TorvoCompoundController::GetModifier()",
          "TorvoCompoundController::OnInvalidateContext(", "TorvoCompoundController::OnNodePortAdded(",
          "TorvoCompoundController::OnNodePortPreRemoved(", "TorvoCompoundController::OnNodeOverrideChange(",
          "TorvoCompoundController::OnDynamicArrayPortNbChildrenChange(",
          "TorvoCompoundController::CanModifyCompoundCallback()", "TorvoCompoundController::CompoundCantBeModified("}},
        {"ITorvoControllerSink", true, {}},
        {"ITorvoPortFilter", true, {"ITorvoPortFilter::~ITorvoPortFilter()"}},
        {"sRefillInspector", true, {"sRefillInspector::~sRefillInspector()", "sRefillInspector::GetType() const"}},
        {"sRelayoutChildren", true, {"sRelayoutChildren::~sRelayoutChildren()", "sRelayoutChildren::GetType() const"}},
        // Registry and builder interfaces.
        {"TorvoUIBuilderRegistry", false,
         {"TorvoUIBuilderRegistry::TorvoUIBuilderRegistry()", "TorvoUIBuilderRegistry::~TorvoUIBuilderRegistry()",
          "TorvoUIBuilderRegistry::GetRegistry()", "TorvoUIBuilderRegistry::RegisterAccessorUIBuilder(",
          "TorvoUIBuilderRegistry::RegisterAccessorUIBuilderForNode(", "TorvoUIBuilderRegistry::RegisterTypeLeafUIBuilder(",
          "TorvoUIBuilderRegistry::RegisterDirectTypeLeafUIBuilder(", "TorvoUIBuilderRegistry::UnregisterAccessorUIBuilder(",
          "TorvoUIBuilderRegistry::UnregisterDirectTypeLeafUIBuilder(", "TorvoUIBuilderRegistry::GetAccessorUIBuilder(",
          "TorvoUIBuilderRegistry::GetAccessorUIBuilderForNode(",
          "TorvoUIBuilderRegistry::GetAccessorLeafUIBuilder(torvo::datamodel::UnspecifiedAccessor const&)",
          "TorvoUIBuilderRegistry::GetAccessorLeafUIBuilder(std::"}},
        {"ITorvoAccessorUIBuilder", true, {"ITorvoAccessorUIBuilder::~ITorvoAccessorUIBuilder()"}},
        {"ITorvoAccessorLeafUIBuilder", true, {"ITorvoAccessorLeafUIBuilder::~ITorvoAccessorLeafUIBuilder()"}},
        {"ITorvoAccessorUIController", true, {"ITorvoAccessorUIController::~ITorvoAccessorUIController()"}},
        // Builders.
        {"TorvoNodeBuilder", true,
         {"TorvoNodeBuilder::~TorvoNodeBuilder()", "TorvoNodeBuilder::CanBuildUI(", "TorvoNodeBuilder::BuildUI(",
          "TorvoNodeBuilder::CreateUIController(", "TorvoNodeBuilder::BuildLabelFromName("}},
        {"TorvoPortBuilder", true,
         {"TorvoPortBuilder::~TorvoPortBuilder()", "TorvoPortBuilder::CanBuildUI(", "TorvoPortBuilder::BuildUI(",
          "TorvoPortBuilder::CreateUIController("}},
        {"TorvoDataBuilder", true,
         {"TorvoDataBuilder::~TorvoDataBuilder()", "TorvoDataBuilder::CanBuildUI(", "TorvoDataBuilder::BuildUI(",
          "TorvoDataBuilder::CreateUIController("}},
        {"TorvoSetGetDataNodeBuilder", true,
         {"TorvoSetGetDataNodeBuilder::~TorvoSetGetDataNodeBuilder()", "TorvoSetGetDataNodeBuilder::CanBuildUI(",
          "TorvoSetGetDataNodeBuilder::BuildUI(", "TorvoSetGetDataNodeBuilder::CreateUIController("}},
        {"TorvoBoolBuilder", true,
         {"TorvoBoolBuilder::~TorvoBoolBuilder()", "TorvoBoolBuilder::CanBuildLeafUI(", "TorvoBoolBuilder::BuildLeafUI("}},
        {"TorvoTextBuilder", true,
         {"TorvoTextBuilder::~TorvoTextBuilder()", "TorvoTextBuilder::CanBuildLeafUI(", "TorvoTextBuilder::BuildLeafUI("}},
        {"TorvoEnumBuilder", true,
         {"TorvoEnumBuilder::~TorvoEnumBuilder()", "TorvoEnumBuilder::CanBuildLeafUI(", "TorvoEnumBuilder::BuildLeafUI("}},
        {"TorvoAssetUIDBuilder", true,
         {"TorvoAssetUIDBuilder::TorvoAssetUIDBuilder(char const*)", "TorvoAssetUIDBuilder::~TorvoAssetUIDBuilder()",
          "TorvoAssetUIDBuilder::CanBuildLeafUI(", "TorvoAssetUIDBuilder::BuildLeafUI("}},
        // Element bases.
        {"CItemLibraryBaseElement", true,
         {kCopyable, "CItemLibraryBaseElement::SetTarget(", "CItemLibraryBaseElement::UpdateData()",
          "CItemLibraryBaseElement::GetTarget() const"}},
        {"CTorvoBaseElement", true,
         {kCopyable, "CTorvoBaseElement::SetTarget(", "CTorvoBaseElement::IsValueOverride() const",
          "CTorvoBaseElement::SetValueOverride(bool)", "CTorvoBaseElement::RemoveValueOverride(CInspectorController*)"}},
        {"CDataAccessBaseElement", true, {kCopyable, "CDataAccessBaseElement::SetTarget("}},
        // Elements.
        {"CTorvoBoolElement", true,
         {kCopyable, "CTorvoBoolElement::GetType()", "CTorvoBoolElement::Connect()", "CTorvoBoolElement::UpdateData()",
          "CTorvoBoolElement::InternalValueChanged()", "CTorvoBoolElement::RemoveValueOverride()"}},
        {"CGenericBoolElement", true,
         {kCopyable, "CGenericBoolElement::GetType()", "CGenericBoolElement::Connect()",
          "CGenericBoolElement::UpdateData()", "CGenericBoolElement::InternalValueChanged()"}},
        {"CTorvoDataElement", true,
         {kCopyable, "CTorvoDataElement::GetType()", "CTorvoDataElement::Connect()", "CTorvoDataElement::UpdateData()",
          "CTorvoDataElement::InternalValueChanged()", "CTorvoDataElement::RemoveValueOverride()",
          "CTorvoDataElement::BuildStringFromTarget()"}},
        {"CGenericDataElement", true,
         {kCopyable, "CGenericDataElement::GetType()", "CGenericDataElement::Connect()",
          "CGenericDataElement::UpdateData()", "CGenericDataElement::InternalValueChanged()",
          "CGenericDataElement::BuildStringFromTarget()"}},
        {"CTorvoEnumElement", true,
         {kCopyable, "CTorvoEnumElement::GetType()", "CTorvoEnumElement::Connect()", "CTorvoEnumElement::UpdateData()",
          "CTorvoEnumElement::InternalValueChanged()", "CTorvoEnumElement::RemoveValueOverride()",
          "CTorvoEnumElement::BuildStringFromTarget()"}},
        {"CGenericEnumElement", true,
         {kCopyable, "CGenericEnumElement::GetType()", "CGenericEnumElement::Connect()",
          "CGenericEnumElement::UpdateData()", "CGenericEnumElement::InternalValueChanged()",
          "CGenericEnumElement::BuildStringFromTarget()"}},
        {"CTorvoDynArrayElement", true,
         {kCopyable, "CTorvoDynArrayElement::GetType()", "CTorvoDynArrayElement::Connect()",
          "CTorvoDynArrayElement::UpdateData()", "CTorvoDynArrayElement::InternalValueChanged()",
          "CTorvoDynArrayElement::RemoveValueOverride()", "CTorvoDynArrayElement::BuildStringFromTarget()"}},
        {"DictionaryElement", true,
         {kCopyable, "DictionaryElement::GetType()", "DictionaryElement::Connect()", "DictionaryElement::Disconnect()",
          "DictionaryElement::UpdateData()", "DictionaryElement::InternalValueChanged()",
          "DictionaryElement::BuildStringFromTarget()"}},
        {"CTorvoInspectorElement", true,
         {kCopyable, "CTorvoInspectorElement::GetType()", "CTorvoInspectorElement::Connect()",
          "CTorvoInspectorElement::UpdateData()", "CTorvoInspectorElement::SetInternalController(",
          "CTorvoInspectorElement::NeededHeightChanged()"}},
        {"UIDElement", true,
         {kCopyable, "UIDElement::GetType()", "UIDElement::Disconnect()", "UIDElement::UpdateData()",
          "UIDElement::InternalValueChanged()", "UIDElement::RemoveValueOverride()", "UIDElement::BuildStringFromTarget()",
          "UIDElement::GetByteArrayPortAccessor()"}},
        {"UIDGenericElement", true,
         {kCopyable, "UIDGenericElement::GetType()", "UIDGenericElement::Disconnect()", "UIDGenericElement::UpdateData()",
          "UIDGenericElement::InternalValueChanged()", "UIDGenericElement::BuildStringFromTarget()",
          "UIDGenericElement::GetByteArrayDataAccessor()"}},
        {"CTorvoAssetUIDElement", true,
         {"CTorvoAssetUIDElement::CTorvoAssetUIDElement(char const*)",
          "CTorvoAssetUIDElement::CTorvoAssetUIDElement(CTorvoAssetUIDElement const&)",
          "CTorvoAssetUIDElement::operator=(CTorvoAssetUIDElement const&)",
          "CTorvoAssetUIDElement::~CTorvoAssetUIDElement()", "CTorvoAssetUIDElement::Connect()"}},
        {"CGenericAssetUIDElement", true,
         {"CGenericAssetUIDElement::CGenericAssetUIDElement(char const*)",
          "CGenericAssetUIDElement::CGenericAssetUIDElement(CGenericAssetUIDElement const&)",
          "CGenericAssetUIDElement::operator=(CGenericAssetUIDElement const&)",
          "CGenericAssetUIDElement::~CGenericAssetUIDElement()", "CGenericAssetUIDElement::Connect()"}},
        // Widgets.
        {"CTorvoBoolWidget", true,
         {kQtObject, "CTorvoBoolWidget::CTorvoBoolWidget()", "CTorvoBoolWidget::~CTorvoBoolWidget()",
          "CTorvoBoolWidget::GetType()", "CTorvoBoolWidget::GetRequiredWidth()", "CTorvoBoolWidget::mousePressEvent(",
          "CTorvoBoolWidget::paintEvent(", "CTorvoBoolWidget::GetBaseElementData()"}},
        {"CTorvoDataWidget", true,
         {kQtObject, "CTorvoDataWidget::CTorvoDataWidget()", "CTorvoDataWidget::~CTorvoDataWidget()",
          "CTorvoDataWidget::GetType()", "CTorvoDataWidget::mousePressEvent(", "CTorvoDataWidget::paintEvent(",
          "CTorvoDataWidget::GetBaseElementData()"}},
        {"CTorvoTextWidget", true,
         {kQtObject, "CTorvoTextWidget::CTorvoTextWidget()", "CTorvoTextWidget::~CTorvoTextWidget()",
          "CTorvoTextWidget::GetType()", "CTorvoTextWidget::GetRequiredWidth()", "CTorvoTextWidget::GetBaseElementData()"}},
        {"CTorvoEnumWidget", true,
         {kQtObject, "CTorvoEnumWidget::CTorvoEnumWidget()", "CTorvoEnumWidget::~CTorvoEnumWidget()",
          "CTorvoEnumWidget::GetType()"}},
        {"CTorvoDynArrayWidget", true,
         {kQtObject, "CTorvoDynArrayWidget::CTorvoDynArrayWidget()", "CTorvoDynArrayWidget::~CTorvoDynArrayWidget()",
          "CTorvoDynArrayWidget::GetType()"}},
        {"CTorvoInspectorWidget", true,
         {kQtObject, "CTorvoInspectorWidget::CTorvoInspectorWidget()", "CTorvoInspectorWidget::~CTorvoInspectorWidget()",
          "CTorvoInspectorWidget::SetInternalView(", "CTorvoInspectorWidget::InitFromElement()",
          "CTorvoInspectorWidget::GetType()", "CTorvoInspectorWidget::GetRequiredHeight(int)",
          "CTorvoInspectorWidget::ResizeWidget(int, int)", "CTorvoInspectorWidget::GetSafeData()"}},
        {"DictionaryWidget", true,
         {kQtObject, "DictionaryWidget::DictionaryWidget()", "DictionaryWidget::~DictionaryWidget()",
          "DictionaryWidget::InitFromElement()", "DictionaryWidget::GetType()"}},
        {"UIDWidget", true,
         {kQtObject, "UIDWidget::UIDWidget()", "UIDWidget::~UIDWidget()", "UIDWidget::InitFromElement()",
          "UIDWidget::GetType()"}},
    };
    return classes;
}

// The defined dynamic symbols of the plug-in, demangled.
const std::set<std::string>& PluginSymbols()
{
    // Filled once and shared by the tests, so nm runs a single time per process. Being a set, it
    // holds one entry where several symbols demangle to the same text, as the complete-object and
    // base-object variants of a constructor do.
    static std::set<std::string> symbols;
    // Kept apart from symbols.empty() because an empty set is also the result of a failed run.
    static bool loaded = false;
    if (loaded)
        return symbols;
    // Set before nm starts, so a failure is remembered too: later calls return the empty set at
    // once instead of waiting for nm again, and the tests report it through their check for an
    // empty set.
    loaded = true;
    QProcess nm;
    // -D reads the dynamic table, which is what other modules can link against, and -C demangles.
    // --defined-only matters for NothingOfTheHostLayer: without it the host symbols that the
    // plug-in merely imports would be listed as well and look like exports.
    nm.start("nm", {"-D", "--defined-only", "-C", QStringLiteral(TORVO_PLUGIN_LIBRARY)});
    // waitForFinished returns false when nm cannot be started or takes longer than 60 seconds.
    // Output from a run with a non-zero exit code is dropped whole, so a partial list is not
    // mistaken for the full table.
    if (!nm.waitForFinished(60000) || nm.exitCode() != 0)
        return symbols;
    // SkipEmptyParts drops the empty piece that follows the last newline.
    const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // "<address> <kind> <name>"; the name may hold spaces.
        const int first = line.indexOf(' ');
        // Only the first two spaces separate fields. In "0000000000012340 T
        // CTorvoController::Clear()" they are at 16 and 18, so the name starts at 19, and later
        // spaces, as in "unsigned long", stay part of it.
        const int second = line.indexOf(' ', first + 1);
        // A line with fewer than two spaces holds no name in this layout and is passed over. If
        // the first search fails with -1, the second starts at 0 and fails as well.
        if (first < 0 || second < 0)
            continue;
        // Members returning std::string or std::list carry an ABI tag in
        // their demangled name ("f[abi:cxx11]()"); it is not part of the name.
        symbols.insert(line.mid(second + 1).remove(QStringLiteral("[abi:cxx11]")).toStdString());
    }
    return symbols;
}

// One lookup is enough because the set is sorted: strings that begin with the prefix stand next to
// each other, and lower_bound lands on the first of them. If that one does not match, none does.
bool HasSymbolStartingWith(const std::string& prefix)
{
    // The prefix has to be long enough to single out its member. Ending it at the opening bracket
    // does this: "X::Set(" does not accept "X::SetTarget(", while "X::Set" would.
    const std::set<std::string>& symbols = PluginSymbols();
    // The end check must come first, since lower_bound returns end() when the prefix sorts after
    // the last symbol, and also for the empty set of a failed nm run.
    auto it = symbols.lower_bound(prefix);
    return it != symbols.end() && it->compare(0, prefix.size(), prefix) == 0;
}

// Turns one table entry into the full list of prefixes to look up. CDataAccessBaseElement, for
// example, gives seven: typeinfo and vtable, four from kCopyable and its own SetTarget.
std::vector<std::string> RequiredSymbols(const sExportedClass& entry)
{
    const std::string name = entry.name;
    std::vector<std::string> required;
    // Code outside the library that derives from such a class refers to its typeinfo, and inline
    // constructors refer to its vtable, so exporting the member functions alone would not be
    // enough to link.
    if (entry.polymorphic) {
        required.push_back("typeinfo for " + name);
        required.push_back("vtable for " + name);
    }
    for (const char* member : entry.members) {
        // This compares pointers. It holds because the table stores the value of kCopyable itself.
        if (member == kCopyable) {
            // For UIDElement this asks for "UIDElement::UIDElement()",
            // "UIDElement::UIDElement(UIDElement const&)", "UIDElement::operator=(UIDElement
            // const&)" and "UIDElement::~UIDElement()". A class without a default constructor
            // cannot use the tag; CTorvoAssetUIDElement, built from a char const*, therefore lists
            // its four members by hand.
            required.push_back(name + "::" + name + "()");
            required.push_back(name + "::" + name + "(" + name + " const&)");
            required.push_back(name + "::operator=(" + name + " const&)");
            required.push_back(name + "::~" + name + "()");
        } else if (member == kQtObject) {
            // These are the members that Q_OBJECT declares and moc defines. If they were hidden, a
            // class derived from the widget in another module would not link, because its own
            // meta-object code refers to those of its base.
            required.push_back(name + "::metaObject() const");
            required.push_back(name + "::qt_metacast(char const*)");
            required.push_back(name + "::qt_metacall(");
            // A data member, so its symbol has no parameter list to end the prefix.
            required.push_back(name + "::staticMetaObject");
        } else {
            // Plain entries already carry their class name and are used as they stand.
            required.push_back(member);
        }
    }
    return required;
}

// Test names carry the class name; the parameter prints as that name too.
void PrintTo(const sExportedClass& entry, std::ostream* out)
{
    *out << entry.name;
}

// Parameterised by table entry, so a missing export fails under the name of its class and the
// other classes are still checked.
class ExportedClassTest : public ::testing::TestWithParam<sExportedClass> {};

TEST_P(ExportedClassTest, IsExportedWithItsMembers)
{
    // Stops here when nm failed. Otherwise the test would list the whole class as missing and hide
    // the real cause. The ASSERT form is needed because EXPECT would carry on.
    ASSERT_FALSE(PluginSymbols().empty()) << "nm gave no symbols for " << TORVO_PLUGIN_LIBRARY;
    std::vector<std::string> missing;
    // Collects the missing symbols instead of stopping at the first, so one run shows everything
    // the class lacks.
    for (const std::string& symbol : RequiredSymbols(GetParam())) {
        if (!HasSymbolStartingWith(symbol))
            missing.push_back(symbol);
    }
    std::string list;
    for (const std::string& symbol : missing)
        list += "\n  " + symbol;
    EXPECT_TRUE(missing.empty()) << GetParam().name << " does not export:" << list;
}

// The lambda replaces gtest's default numeric suffix, giving
// ".../IsExportedWithItsMembers/UIDWidget" for example. gtest refuses duplicate or malformed
// names, so a class entered twice in the table stops the run at registration.
INSTANTIATE_TEST_SUITE_P(PluginClasses, ExportedClassTest, ::testing::ValuesIn(ExportedClasses()),
                         [](const ::testing::TestParamInfo<sExportedClass>& info) { return info.param.name; });

// The qualified name a symbol defines: special prefixes and the parameter
// list dropped ("vtable for A::B" -> "A::B", "A::f(int) const" -> "A::f").
std::string DefinedName(std::string symbol)
{
    // The texts the demangler puts in front of compiler-generated symbols. The trailing space
    // belongs to the prefix: what remains after the cut must start directly with the qualified
    // name.
    static const char* const prefixes[] = {"typeinfo name for ", "typeinfo for ", "vtable for ", "VTT for ",
                                           "construction vtable for ", "non-virtual thunk to ", "virtual thunk to ",
                                           "covariant return thunk to ", "guard variable for "};
    // Repeats until a whole pass strips nothing, so stacked prefixes come off whatever their order
    // in the table. "vtable for pkf::fwk::ICommandManager" takes two passes: the first leaves
    // "pkf::fwk::ICommandManager", the second finds no prefix and ends the loop.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const char* prefix : prefixes) {
            const std::string text = prefix;
            // Compares at position 0 only, so "virtual thunk to " does not match inside
            // "non-virtual thunk to ".
            if (symbol.compare(0, text.size(), text) == 0) {
                symbol.erase(0, text.size());
                stripped = true;
            }
        }
    }
    // Counts open angle brackets, because template arguments may hold round brackets of their own:
    // "A<void (int)>::f(int)" must be cut at the last pair and give "A<void (int)>::f". The
    // condition i > 0 spares a name that begins with a bracket: "(anonymous namespace)::f(int)"
    // becomes "(anonymous namespace)::f" and not an empty string.
    int depth = 0;
    for (std::size_t i = 0; i < symbol.size(); ++i) {
        const char c = symbol[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '(' && depth == 0 && i > 0)
            return symbol.substr(0, i);
    }
    // Reached by names without a parameter list, such as classes left over from a typeinfo symbol
    // and static data members.
    return symbol;
}

// The first component of a qualified name ("A<x::y>::B::f" -> "A<x::y>").
std::string FirstComponent(const std::string& name)
{
    // A "::" inside template arguments does not count, so
    // "std::vector<torvo::datamodel::X>::~vector" yields "std", and "A<x::y>" is not split in the
    // middle.
    int depth = 0;
    // Written as i + 1 < size because the body reads name[i + 1], and because size() - 1 would
    // wrap around for an empty name.
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':')
            return name.substr(0, i);
    }
    return name;
}

// Classes and functions that the host/ libraries export, read from their headers.
std::set<std::string> HostExportedNames()
{
    // pkfGetSystem is entered by hand, so it counts as a host name whether or not the patterns
    // find it.
    std::set<std::string> names = {"pkfGetSystem"};
    // Captures the word after the export macro, so "class TORVO_X_EXPORT CFoo : public CBar" gives
    // "CFoo". A class declared without such a macro is not collected.
    const QRegularExpression classPattern(QStringLiteral("\\b(?:class|struct)\\s+TORVO_[A-Z]+_EXPORT\\s+(\\w+)"));
    // Matches a declaration that starts its line with the macro and captures the word before the
    // first "(": "TORVO_X_EXPORT int* getThing(int)" gives "getThing". MultilineOption lets ^
    // match at the start of each line; without it only the beginning of the header would be tried.
    const QRegularExpression functionPattern(QStringLiteral("^\\s*TORVO_[A-Z]+_EXPORT\\s+[^;(]*?\\b(\\w+)\\s*\\("),
                                             QRegularExpression::MultilineOption);
    // If the folder does not exist the loop does not run and the result is just the name entered
    // above, which is why NothingOfTheHostLayer checks for two known classes first.
    QDirIterator it(QStringLiteral(TORVO_SOURCE_DIR "/host"), {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // Both patterns capture the bare name without its namespace. That suits global names;
        // those inside host namespaces are recognised by the table in IsHostName.
        for (const QRegularExpression* pattern : {&classPattern, &functionPattern}) {
            for (auto match = pattern->globalMatch(text); match.hasNext();)
                names.insert(match.next().captured(1).toStdString());
        }
    }
    return names;
}

// Expects a name already reduced by DefinedName. With the raw symbol, "typeinfo for " would hide
// the class name from both checks.
bool IsHostName(const std::string& definedName, const std::set<std::string>& hostNames)
{
    // "torvo::" alone is not a host prefix, so other names in that namespace are not reported
    // through this table. The entry for ITorvoEditorContext has no trailing "::" so that it
    // matches the class itself, as left over from its typeinfo, and its members too.
    static const char* const hostNamespaces[] = {"torvo::datamodel::", "torvo::ITorvoEditorContext", "pkf::", "kel4::"};
    for (const char* space : hostNamespaces) {
        if (definedName.compare(0, std::string(space).size(), space) == 0)
            return true;
    }
    // For global names the class or function decides: "CQTSimpleDataWidget::paintEvent" is looked
    // up as "CQTSimpleDataWidget". An instantiation such as std::vector of a host type is looked
    // up as "std" and is not counted as a host symbol.
    return hostNames.count(FirstComponent(definedName)) != 0;
}

TEST(PluginExports, NothingOfTheHostLayer)
{
    // With no symbols the loop below would find nothing and the test would pass without having
    // checked anything.
    ASSERT_FALSE(PluginSymbols().empty()) << "nm gave no symbols for " << TORVO_PLUGIN_LIBRARY;
    const std::set<std::string> hostNames = HostExportedNames();
    // Guards against the same false success from the other side: with unread headers, host classes
    // at global scope would go unnoticed.
    ASSERT_TRUE(hostNames.count("CInspectorController") && hostNames.count("CSimpleValue"))
        << "the host headers were not read";
    std::string found;
    // Reports the full symbol but judges the defined name, so a plug-in function that merely takes
    // host types as parameters is accepted.
    for (const std::string& symbol : PluginSymbols()) {
        if (IsHostName(DefinedName(symbol), hostNames))
            found += "\n  " + symbol;
    }
    EXPECT_TRUE(found.empty()) << "the plug-in exports host symbols:" << found;
}

// Tests the recogniser on fixed symbols, without nm or the plug-in, so that a mistake in
// DefinedName or IsHostName does not show up merely as a missing finding above.
TEST(PluginExports, HostNamesAreRecognised)
{
    const std::set<std::string> hostNames = HostExportedNames();
    // The false cases matter most: two of them mention host types in a parameter list or in
    // template arguments, where a plain text search would wrongly report them.
    const struct {
        const char* symbol;
        bool host;
    } cases[] = {
        {"typeinfo for CInspectorController", true},
        {"CQTSimpleDataWidget::paintEvent(QPaintEvent*)", true},
        {"torvo::datamodel::CSimpleValue::IsValid() const", true},
        {"vtable for pkf::fwk::ICommandManager", true},
        {"kel4::DbObjectId::GetNull()", true},
        {"non-virtual thunk to CSimpleDataElement::GetDataAsString()", true},
        {"CTorvoController::SetTarget(pkf::fwk::ICommandManager*, torvo::datamodel::UnspecifiedAccessor const&, "
         "torvo::ITorvoEditorContext*)",
         false},
        {"typeinfo for CTorvoDataWidget", false},
        {"std::vector<torvo::datamodel::PortDescriptorAccessor, std::allocator<torvo::datamodel::"
         "PortDescriptorAccessor> >::~vector()",
         false},
    };
    // The thunk case runs through both steps: the prefix and "()" are dropped, leaving
    // "CSimpleDataElement::GetDataAsString", whose first component is then sought among the header
    // names.
    for (const auto& c : cases)
        EXPECT_EQ(IsHostName(DefinedName(c.symbol), hostNames), c.host) << c.symbol;
}

} // namespace
