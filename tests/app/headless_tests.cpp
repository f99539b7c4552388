// torvo-inspector run as a process: outline, dumps, edits with save, refusals, bad paths, undo, screenshot.
#include "appprocess.h"
#include "generatedgraphs.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The lines of a dump or outline must contain each expected line exactly.
void ExpectLines(const sAppRun& run, const QStringList& expected)
{
    // Whole lines are compared, so leading spaces count: a port printed at the wrong depth is
    // reported as missing. Order and additional lines play no part. EXPECT lets the loop go on, so
    // one run names all the missing lines.
    const QStringList lines = run.OutLines();
    for (const QString& line : expected)
        EXPECT_TRUE(lines.contains(line)) << "missing line: " << line.toStdString() << "\nin:\n"
                                          << run.m_Out.toStdString();
}

QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty object, as does content that is no JSON object.
    // Lookups in an empty object quietly yield defaults such as 0, so a test that compares with
    // such a value has to rule this case out first.
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject Named(const QJsonArray& array, const QString& name)
{
    // The first match wins. Without one the answer is an empty object, so lookups can be chained:
    // a missing compound has an empty node array, which gives an empty node and then an empty
    // port, and the mismatch shows in the test's final comparison.
    for (const QJsonValue& value : array) {
        if (value.toObject().value(QStringLiteral("name")).toString() == name)
            return value.toObject();
    }
    return QJsonObject();
}

// libraries[0]/compounds[compound]/nodes[node]/ports[port] of a saved graph.
QJsonObject SavedPort(const QJsonObject& graph, const QString& compound, const QString& node, const QString& port)
{
    // Looks in the first library alone. at(0) on an empty array gives an undefined value, whose
    // toObject() is empty, so a graph without libraries ends in an empty port and not in a crash.
    const QJsonObject library = graph.value(QStringLiteral("libraries")).toArray().at(0).toObject();
    const QJsonObject c = Named(library.value(QStringLiteral("compounds")).toArray(), compound);
    const QJsonObject n = Named(c.value(QStringLiteral("nodes")).toArray(), node);
    return Named(n.value(QStringLiteral("ports")).toArray(), port);
}

QJsonObject SavedValue(const QJsonObject& graph, const QString& name)
{
    // Named values lie beside the compounds in the library, so one search is enough where a port
    // needs three.
    const QJsonObject library = graph.value(QStringLiteral("libraries")).toArray().at(0).toObject();
    return Named(library.value(QStringLiteral("values")).toArray(), name);
}

class AppProcess : public ::testing::Test {
protected:
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test goes on without a
    // directory to write to.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Builds a path and creates nothing, which is why it can also name a file that must not exist.
    QString Out(const QString& name) const { return m_dir.filePath(name); }
    // GoogleTest makes a new fixture object for each test, so each has its own directory and file
    // names may repeat between tests. The directory and its content are removed with the fixture.
    QTemporaryDir m_dir;
};

} // namespace

// The expected lines sample the different entries of the outline, indented two spaces a level:
// compound at 2, node at 4, port at 6 and m_y, a member of m_offset, at 8. An overridden port
// shows both numbers, so gain reads 0.75 with override 0.5, and an enum value carries its name, as
// in 1 (Medium).
TEST_F(AppProcess, CheckPrintsTheOutline)
{
    const sAppRun run = RunInspector({ QStringLiteral("--check"), SampleGraph() });
    // Stops when the run failed and shows its stderr; going on would add a report for each
    // expected line and bury the cause.
    ASSERT_EQ(run.m_Status, 0) << run.m_Err.toStdString();
    ExpectLines(run, {
        QStringLiteral("library \"Audio Demo\" readWrite"),
        QStringLiteral("  type \"Quality\" kind 1, int32, enum {0 Low, 1 Medium, 2 High}"),
        QStringLiteral("  compound \"Scene\" 2D6B1C26-F6DA-4C29-B188-4CF76638C8EE, asset writable"),
        QStringLiteral("  compound \"Reverb\" AB9E1D97-57C5-44C4-94CD-1B03B076F21D, asset read-only"),
        QStringLiteral("    node \"Mixer\" function, references \"Echo\""),
        QStringLiteral("      port \"gain\" input float kind 1 = 0.75, override 0.5"),
        QStringLiteral("      port \"quality\" input Quality kind 1 = 1 (Medium), override 2 (High)"),
        QStringLiteral("      port \"m_offset\" input vector3 kind 3"),
        QStringLiteral("        port \"m_y\" float kind 1 = 2.5"),
        QStringLiteral("      port \"samples\" input FloatList kind 4, 3 elements"),
        QStringLiteral("      port \"preset\" input assetReference kind 2 = AB9E1D97-57C5-44C4-94CD-1B03B076F21D (Reverb)"),
        QStringLiteral("      port \"channel\" input int32 kind 1 = 2 [locked]"),
        QStringLiteral("      alternate port \"amount\" input float kind 1 = 0.5"),
        QStringLiteral("    connection Oscillator.signal -> Mixer.signal"),
        QStringLiteral("  value \"Render quality\" Quality kind 1 = 2 (High)"),
        QStringLiteral("    member \"m_roughness\" float kind 1 = 0.9"),
        QStringLiteral("  dictionary \"Tempo\", \"Volume\", \"Cutoff\", \"Resonance\""),
    });
}

// A load failure has to end with status 1, print nothing on stdout and name the file on stderr.
// The wording of the reason is left open, so messages can change without touching this test.
TEST_F(AppProcess, CheckReportsLoadErrorsWithStatus1)
{
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        { "truncated.json", "{ \"format\": \"torvo-graph\", \"version\": 1, " },
        { "version.json", "{ \"format\": \"torvo-graph\", \"version\": 2 }" },
        { "unknown-field.json", "{ \"format\": \"torvo-graph\", \"version\": 1, \"colour\": 3 }" },
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, since all cases run through the same checks.
        SCOPED_TRACE(c.name);
        QFile file(Out(QLatin1String(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing flushes QFile's buffer; the other process could otherwise read an incomplete
        // file.
        file.close();
        const sAppRun run = RunInspector({ QStringLiteral("--check"), file.fileName() });
        EXPECT_EQ(run.m_Status, 1);
        EXPECT_TRUE(run.m_Out.isEmpty()) << run.m_Out.toStdString();
        EXPECT_TRUE(run.m_Err.contains(QLatin1String(c.name))) << run.m_Err.toStdString();
    }
    // No one creates absent.json, so this run covers the missing file. It shares status 1 with
    // content that does not load.
    const sAppRun missing = RunInspector({ QStringLiteral("--check"), Out(QStringLiteral("absent.json")) });
    EXPECT_EQ(missing.m_Status, 1);
    EXPECT_TRUE(missing.m_Err.contains(QLatin1String("absent.json")));
}

// Rows show the value in effect: the outline has gain as 0.75 with override 0.5, and its row here
// reads 0.5. Row labels also lack the m_ prefix, so m_offset and m_y appear as offset and y. A
// library value stands without a group header, which is why its row is not indented.
TEST_F(AppProcess, DumpShowsTheRowsOfEachKindOfTarget)
{
    const struct {
        const char* path;
        QStringList expected;
        const char* absent;
    } cases[] = {
        { "Scene/Mixer",
          { QStringLiteral("group \"Mixer\""),
            QStringLiteral("  row \"enabled\" element=torvo.kelbase.bool widget=torvo.bool value=\"true\""),
            QStringLiteral("  row \"gain\" element=torvo.kelbase.data widget=torvo.kelbase value=\"0.5\" override label-mark"),
            QStringLiteral("  row \"label\" element=torvo.kelbase.data widget=torvo.text value=\"Main mix\""),
            QStringLiteral("  row \"quality\" element=torvo.kelbase.enum widget=torvo.enumbase value=\"High\" key=\"2\" override label-mark"),
            QStringLiteral("  line \"offset\""),
            QStringLiteral("    row \"y\" element=torvo.kelbase.data widget=torvo.kelbase value=\"2.5\""),
            QStringLiteral("    row \"ArraySize\" element=torvo.kelbase.dynarray widget=torvo.dynarray value=\"3\""),
            QStringLiteral("  row \"preset\" element=qt.brantol.uid widget=qt.brantol.uid value=\"Reverb\" "
                           "key=\"AB9E1D97-57C5-44C4-94CD-1B03B076F21D\""),
            QStringLiteral("  row \"channel\" element=torvo.kelbase.data widget=torvo.kelbase value=\"2\" disabled") },
          "debug info" },
        { "Scene/Compressor",
          { QStringLiteral("  row \"amount\" element=torvo.kelbase.data widget=torvo.kelbase value=\"0.5\"") },
          "threshold" },
        { "Scene/Write tempo",
          { QStringLiteral("  row \"entry\" element=torvo.dictionary.data widget=torvo.dictionary.widget "
                           "value=\"Tempo\"") },
          "value=\"120\"" },
        { "values/Render quality",
          { QStringLiteral("row \"Render quality\" element=generic.kelbase.enum widget=torvo.enumbase value=\"High\" "
                           "key=\"2\"") },
          "group" },
        { "Scene",
          { QStringLiteral("group \"Mixer\""),
            QStringLiteral("  row \"\" element=torvo.inspector.data widget=torvo.inspector.widget"),
            QStringLiteral("    row \"gain\" element=torvo.kelbase.data widget=torvo.kelbase value=\"0.5\" override label-mark"),
            QStringLiteral("group \"Read volume\"") },
          "debug info" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const sAppRun run
            = RunInspector({ SampleGraph(), QStringLiteral("--select"), QLatin1String(c.path), QStringLiteral("--dump") });
        ASSERT_EQ(run.m_Status, 0) << run.m_Err.toStdString();
        ExpectLines(run, c.expected);
        // A substring search over the whole output, stricter than the line comparison above: the
        // text may not turn up inside any line.
        EXPECT_FALSE(run.m_Out.contains(QLatin1String(c.absent))) << run.m_Out.toStdString();
    }
}

TEST_F(AppProcess, FilterAndPreviewShapeTheDump)
{
    // The filter text is in capitals and cut short, so this also shows that matching ignores case
    // and accepts a part of the name: GAI finds gain.
    const sAppRun filtered = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                            QStringLiteral("--filter"), QStringLiteral("GAI"), QStringLiteral("--dump") });
    ASSERT_EQ(filtered.m_Status, 0) << filtered.m_Err.toStdString();
    // Group headers do not contain "row " and drop out here. Comparing with a list of one then
    // proves both that gain passed the filter and that no other row did.
    EXPECT_EQ(filtered.OutLines().filter(QStringLiteral("row ")),
              QStringList{ QStringLiteral("  row \"gain\" element=torvo.kelbase.data widget=torvo.kelbase value=\"0.5\" "
                                          "override label-mark") });

    const sAppRun overridden = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                              QStringLiteral("--overridden-only"), QStringLiteral("--dump") });
    ASSERT_EQ(overridden.m_Status, 0) << overridden.m_Err.toStdString();
    const QStringList marked = overridden.OutLines().filter(QStringLiteral("row "));
    // The count keeps the loop below from passing on an empty list. Of the three rows, gain and
    // quality are the ones whose overrides DumpShowsTheRowsOfEachKindOfTarget also expects.
    EXPECT_EQ(marked.size(), 3) << marked.join('\n').toStdString();
    for (const QString& row : marked)
        EXPECT_TRUE(row.endsWith(QLatin1String(" label-mark"))) << row.toStdString();

    const sAppRun preview = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                           QStringLiteral("--preview"), QStringLiteral("--dump") });
    ASSERT_EQ(preview.m_Status, 0) << preview.m_Err.toStdString();
    const QStringList rows = preview.OutLines().filter(QStringLiteral("row "));
    // Without a row the loop below would check nothing and still pass.
    ASSERT_FALSE(rows.isEmpty());
    // endsWith() relies on read-only being the last word of the line, so a new note in the dump
    // has to go before it.
    for (const QString& row : rows)
        EXPECT_TRUE(row.endsWith(QLatin1String(" read-only"))) << row.toStdString();
}

// One run edits a number, a bool, an enum, a text, a structure member, an array size and an asset
// reference, then checks the result in the dump, in the saved JSON and by loading the file again.
// Edit paths use the shown labels (Mixer/offset/y), while the saved ports keep their raw names
// (m_offset, m_y).
TEST_F(AppProcess, EditsReachTheDumpAndTheSavedFile)
{
    const QString saved = Out(QStringLiteral("edited.json"));
    const sAppRun run = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/gain=0.9"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/enabled=false"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/quality=Low"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/label=Side mix"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/offset/y=7"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/samples/ArraySize=4"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/preset=Echo"),
                                       QStringLiteral("--save"), saved, QStringLiteral("--dump") });
    ASSERT_EQ(run.m_Status, 0) << run.m_Err.toStdString();
    // ArraySize went from 3 to 4, so the new last element is [3], and it starts at 0. The enum and
    // the asset were given by name; the key shows what each name was resolved to.
    ExpectLines(run, {
        QStringLiteral("  row \"gain\" element=torvo.kelbase.data widget=torvo.kelbase value=\"0.9\" override label-mark"),
        QStringLiteral("  row \"enabled\" element=torvo.kelbase.bool widget=torvo.bool value=\"false\" override label-mark"),
        QStringLiteral("  row \"quality\" element=torvo.kelbase.enum widget=torvo.enumbase value=\"Low\" key=\"0\" override label-mark"),
        QStringLiteral("  row \"label\" element=torvo.kelbase.data widget=torvo.text value=\"Side mix\""),
        QStringLiteral("    row \"y\" element=torvo.kelbase.data widget=torvo.kelbase value=\"7\""),
        QStringLiteral("    row \"[3]\" element=torvo.kelbase.data widget=torvo.kelbase value=\"0\""),
        QStringLiteral("  row \"preset\" element=qt.brantol.uid widget=qt.brantol.uid value=\"Echo\" "
                       "key=\"B1E1F845-983D-43FF-A0E7-AA2C99FA17B9\""),
    });

    const QJsonObject graph = ReadJson(saved);
    // ReadJson() answers an empty object for a missing or broken file; stopping here gives one
    // clear failure in place of many wrong values.
    ASSERT_FALSE(graph.isEmpty());
    // An overridden port stays overridden: the edit is its new override value.
    EXPECT_DOUBLE_EQ(SavedPort(graph, "Scene", "Mixer", "gain").value("override").toDouble(), 0.9);
    // The base value has to survive the edit: removing the override later would bring back 0.75.
    EXPECT_DOUBLE_EQ(SavedPort(graph, "Scene", "Mixer", "gain").value("value").toDouble(), 0.75);
    // Compared as a QJsonValue because toBool() also gives false for a missing key. An absent
    // override is undefined, which differs from false, and so fails here.
    EXPECT_EQ(SavedPort(graph, "Scene", "Mixer", "enabled").value("override"), QJsonValue(false));
    // Low has the key 0, which is also what toInt() gives for a missing entry by default. With -1
    // as the default, a lost override cannot pass for Low.
    EXPECT_EQ(SavedPort(graph, "Scene", "Mixer", "quality").value("override").toInt(-1), 0);
    EXPECT_EQ(SavedPort(graph, "Scene", "Mixer", "label").value("value").toString(), QStringLiteral("Side mix"));
    // Members of a structure port are saved as ports of their own in its children array, so they
    // are found by name like top-level ports.
    const QJsonArray offset = SavedPort(graph, "Scene", "Mixer", "m_offset").value("children").toArray();
    EXPECT_DOUBLE_EQ(Named(offset, QStringLiteral("m_y")).value("value").toDouble(), 7.0);
    // Array elements are saved as children too, so their number is the array's size: 3 in the
    // sample plus the one added.
    EXPECT_EQ(SavedPort(graph, "Scene", "Mixer", "samples").value("children").toArray().size(), 4);

    // The saved file reads back with the edits.
    const sAppRun check = RunInspector({ QStringLiteral("--check"), saved });
    ASSERT_EQ(check.m_Status, 0) << check.m_Err.toStdString();
    // The outline prints base and override side by side, so one line confirms that the reloaded
    // port has kept 0.75 and taken 0.9.
    ExpectLines(check, { QStringLiteral("      port \"gain\" input float kind 1 = 0.75, override 0.9"),
                         QStringLiteral("      port \"preset\" input assetReference kind 2 = "
                                        "B1E1F845-983D-43FF-A0E7-AA2C99FA17B9 (Echo)") });
}

TEST_F(AppProcess, DataValueEditsAreSaved)
{
    const QString saved = Out(QStringLiteral("values.json"));
    // No --dump here: the edits must reach the file without a dump being asked for.
    const sAppRun run = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("values/Default material"),
                                       QStringLiteral("--edit"), QStringLiteral("Default material/roughness=0.25"),
                                       QStringLiteral("--edit"), QStringLiteral("Default material/finish/glossy=true"),
                                       QStringLiteral("--save"), saved });
    ASSERT_EQ(run.m_Status, 0) << run.m_Err.toStdString();
    // The outer value() picks the entry's content, which is an object keyed by member name. That
    // differs from a port, whose members sit in a children array, so Named() is of no use below
    // this point.
    const QJsonObject value = SavedValue(ReadJson(saved), QStringLiteral("Default material")).value("value").toObject();
    EXPECT_DOUBLE_EQ(value.value("m_roughness").toDouble(), 0.25);
    // Comparing with QJsonValue(true) also checks the type: a saved 1 or "true" would not be
    // equal.
    EXPECT_EQ(value.value("m_finish").toObject().value("m_glossy"), QJsonValue(true));
}

// A refused edit ends the run with status 2, without a dump and without a file. The cases cover a
// read-only asset, text that is no number, a number above int32's 2147483647, a negative array
// size, names that match no choice, a bool that is neither true nor false, and a locked port.
TEST_F(AppProcess, RefusedEditsExitWith2AndWriteNothing)
{
    const struct {
        const char* select;
        QStringList edits;
        const char* why;
    } cases[] = {
        { "Reverb/Delay line", { QStringLiteral("Delay line/time=1") }, "read-only" },
        { "Scene/Mixer", { QStringLiteral("Mixer/gain=abc") }, "did not take" },
        { "Scene/Mixer", { QStringLiteral("Mixer/voices=99999999999") }, "did not take" },
        { "Scene/Mixer", { QStringLiteral("Mixer/samples/ArraySize=-1") }, "did not take" },
        { "Scene/Mixer", { QStringLiteral("Mixer/quality=Ultra") }, "no choice \"Ultra\"" },
        { "Scene/Mixer", { QStringLiteral("Mixer/preset=Nowhere") }, "no choice \"Nowhere\"" },
        { "Scene/Mixer", { QStringLiteral("Mixer/enabled=maybe") }, "true or false" },
        { "Scene/Mixer", { QStringLiteral("Mixer/channel=1") }, "disabled" },
        // A good edit before a bad one is not saved either.
        { "Scene/Mixer", { QStringLiteral("Mixer/gain=0.9"), QStringLiteral("Mixer/gain=x") }, "did not take" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edits.join(' ').toStdString());
        // The cases share one file name. Each expects the file to be absent, so a case that wrote
        // it would make the later ones fail as well.
        const QString saved = Out(QStringLiteral("refused.json"));
        QStringList arguments = { SampleGraph(), QStringLiteral("--select"), QLatin1String(c.select) };
        // Edits are passed in the table's order. In the last case gain=0.9 alone would be
        // accepted, so the missing file shows that the refusal of gain=x holds back the whole
        // save.
        for (const QString& edit : c.edits)
            arguments << QStringLiteral("--edit") << edit;
        arguments << QStringLiteral("--save") << saved << QStringLiteral("--dump");
        const sAppRun run = RunInspector(arguments);
        // Status 2 stands for a request that cannot be carried out as given; files that fail to
        // load or to be written give 1 in these tests.
        EXPECT_EQ(run.m_Status, 2);
        EXPECT_TRUE(run.m_Err.contains(QLatin1String(c.why))) << run.m_Err.toStdString();
        // A dump was asked for, so output here would mean that rows were printed before the edits
        // had been settled.
        EXPECT_TRUE(run.m_Out.isEmpty()) << run.m_Out.toStdString();
        EXPECT_FALSE(QFile::exists(saved));
    }
}

TEST_F(AppProcess, PreviewRefusesEdits)
{
    // The same gain edit succeeds without --preview in EditsReachTheDumpAndTheSavedFile, so the
    // refusal can be put down to the preview mode.
    const sAppRun run = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                       QStringLiteral("--preview"), QStringLiteral("--edit"),
                                       QStringLiteral("Mixer/gain=0.9"), QStringLiteral("--dump") });
    EXPECT_EQ(run.m_Status, 2);
    EXPECT_TRUE(run.m_Err.contains(QLatin1String("read-only"))) << run.m_Err.toStdString();
}

// Inputs that could block, never end or recurse too deeply have to be answered with a status and a
// message. RunInspector() waits for the process, so a hang or a crash would show up as a status
// other than the expected one.
TEST_F(AppProcess, HostileFilesAndPathsAnswerAtOnce)
{
    using torvo::test::ChainDocument;
    using torvo::test::ChainLink;
    // The QFile is destroyed when the lambda returns, which closes and flushes it, so the returned
    // path names a complete file. The length is passed on its own, and the bytes go out without a
    // search for a terminator.
    const auto write = [this](const char* name, const std::string& bytes) {
        QFile file(Out(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file.fileName();
    };
    // The limit lies at 128 levels. The chain of 127 has to load, dump and save; the one of 50,000
    // has to stop at T128, the first type reported as too deep with its 129 levels, and not run
    // through the rest.
    const QString deep = write("deep.json", ChainDocument(127, ChainLink::Alternating));
    const QString tooDeep = write("too-deep.json", ChainDocument(50000, ChainLink::Structure));
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. A program that opened it before looking at its type would therefore wait without
    // end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Out(QStringLiteral("fifo"))).constData(), 0600), 0);
    // Written by the case that dumps and saves the deepest nesting and read again after the loop,
    // so that case must stay in the table.
    const QString saved = Out(QStringLiteral("saved.json"));
    // /dev/zero has no end, so reading it whole would never finish; its type has to be checked
    // first. Reading and writing have separate messages for devices and FIFOs, both with status 1.
    // A missing file name is a fault of the command line and gives 2, whether written as a
    // separate argument or after the equals sign.
    const struct {
        const char* name;
        QStringList arguments;
        int status;
        QString message; // in stderr
    } cases[] = {
        { "check /dev/zero", { QStringLiteral("--check"), QStringLiteral("/dev/zero") }, 1,
          QStringLiteral("/dev/zero: cannot open the file: it is a character device, not a regular file") },
        { "check a FIFO", { QStringLiteral("--check"), Out(QStringLiteral("fifo")) }, 1,
          QStringLiteral("it is a FIFO, not a regular file") },
        { "check a directory", { QStringLiteral("--check"), m_dir.path() }, 1,
          QStringLiteral("it is a directory, not a regular file") },
        { "check the deepest nesting", { QStringLiteral("--check"), deep }, 0, QString() },
        { "check a chain of 50,000 structures", { QStringLiteral("--check"), tooDeep }, 1,
          QStringLiteral("type 'T128' nests 129 levels of members and elements; at most 128 are allowed") },
        { "open a chain of 50,000 structures", { tooDeep, QStringLiteral("--dump") }, 1,
          QStringLiteral("type 'T128' nests 129") },
        { "dump and save the deepest nesting",
          { deep, QStringLiteral("--select"), QStringLiteral("Main/N"), QStringLiteral("--dump"),
            QStringLiteral("--save"), saved },
          0, QString() },
        { "save to nothing", { SampleGraph(), QStringLiteral("--save"), QString() }, 2,
          QStringLiteral("--save needs a file name") },
        { "save= to nothing", { SampleGraph(), QStringLiteral("--save=") }, 2,
          QStringLiteral("--save needs a file name") },
        { "screenshot to nothing", { SampleGraph(), QStringLiteral("--screenshot"), QString() }, 2,
          QStringLiteral("--screenshot needs a file name") },
        { "save to a device", { SampleGraph(), QStringLiteral("--save"), QStringLiteral("/dev/null") }, 1,
          QStringLiteral("/dev/null: cannot write the file: it is a character device; a graph is saved only to "
                         "a regular file") },
        { "save to a FIFO", { SampleGraph(), QStringLiteral("--save"), Out(QStringLiteral("fifo")) }, 1,
          QStringLiteral("it is a FIFO; a graph is saved only to a regular file") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sAppRun run = RunInspector(c.arguments);
        // EXPECT and not ASSERT, so one failing case does not hide the results of the others.
        EXPECT_EQ(run.m_Status, c.status) << run.m_Err.toStdString();
        EXPECT_TRUE(run.m_Err.contains(c.message)) << run.m_Err.toStdString();
    }
    // A save that writes a temporary file and renames it over the target could replace the device
    // with a regular file. Its type is checked after the loop to show that the refused save left
    // it in place.
    struct stat info;
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    // The deepest graph the loader reads saves to a file it reads again.
    const sAppRun again = RunInspector({ QStringLiteral("--check"), saved });
    EXPECT_EQ(again.m_Status, 0) << again.m_Err.toStdString();
    // The links of the chain alternate, and 63 is 127 / 2 rounded down: that many elements [0]
    // have to be present after the reload, so no level was lost on the way through the file.
    EXPECT_EQ(again.OutLines().filter(QStringLiteral("port \"[0]\"")).size(), 63);
}

TEST_F(AppProcess, BadPathsAndRowsExitWith2AndNameThem)
{
    // The wrong step sits at different depths: the compound, the node, the port and a structure
    // member. Scene//Mixer has an empty step in the middle, and values names the list without an
    // entry.
    const char* const paths[] = { "Scene/Nope", "Nope", "Scene/Mixer/nope", "Scene/Mixer/m_offset/m_w",
                                  "values/Nope", "Scene//Mixer", "values" };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const sAppRun run
            = RunInspector({ SampleGraph(), QStringLiteral("--select"), QLatin1String(path), QStringLiteral("--dump") });
        EXPECT_EQ(run.m_Status, 2);
        // The message has to repeat the path as it was typed, double slash included, so that the
        // user can find it in a long command.
        EXPECT_TRUE(run.m_Err.contains(QLatin1String(path))) << run.m_Err.toStdString();
        EXPECT_TRUE(run.m_Out.isEmpty());
    }
    // Here the selection is good and the row of the edit is unknown. The expected text includes
    // the quotes, so the message has to give the full row path and not just its last step.
    const sAppRun row = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/volume=1"), QStringLiteral("--dump") });
    EXPECT_EQ(row.m_Status, 2);
    EXPECT_TRUE(row.m_Err.contains(QLatin1String("\"Mixer/volume\""))) << row.m_Err.toStdString();
}

// Edits are undone from the newest back: after gain=0.9 and voices=9, one undo returns voices to
// the sample's 4 and leaves gain at 0.9. Dump and file both have to show the state after the undo.
TEST_F(AppProcess, UndoTakesBackTheLastEdits)
{
    const QString saved = Out(QStringLiteral("undone.json"));
    const sAppRun run = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/gain=0.9"),
                                       QStringLiteral("--edit"), QStringLiteral("Mixer/voices=9"),
                                       QStringLiteral("--undo"), QStringLiteral("1"),
                                       QStringLiteral("--save"), saved, QStringLiteral("--dump") });
    ASSERT_EQ(run.m_Status, 0) << run.m_Err.toStdString();
    ExpectLines(run, { QStringLiteral("  row \"voices\" element=torvo.kelbase.data widget=torvo.kelbase value=\"4\"") });
    const QJsonObject graph = ReadJson(saved);
    // The edit that was not undone is checked too; otherwise an undo that took back everything
    // would pass.
    EXPECT_DOUBLE_EQ(SavedPort(graph, "Scene", "Mixer", "gain").value("override").toDouble(), 0.9);
    EXPECT_EQ(SavedPort(graph, "Scene", "Mixer", "voices").value("value").toInt(), 4);

    // One edit makes one undo step, so two cannot be taken back. The run is refused as a whole and
    // does not settle for the one step there is.
    const sAppRun tooMany = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                           QStringLiteral("--edit"), QStringLiteral("Mixer/gain=0.9"),
                                           QStringLiteral("--undo"), QStringLiteral("2"), QStringLiteral("--dump") });
    EXPECT_EQ(tooMany.m_Status, 2);
    EXPECT_TRUE(tooMany.m_Err.contains(QLatin1String("--undo 2"))) << tooMany.m_Err.toStdString();
}

TEST_F(AppProcess, AssetReadOnlyMarkDecidesWhetherEditsGoThrough)
{
    const QString saved = Out(QStringLiteral("writable.json"));
    // Reverb is marked read-only in the sample, and RefusedEditsExitWith2AndWriteNothing sees this
    // same edit refused. Clearing the mark is the one difference, so it has to be in force before
    // the edit is tried.
    const sAppRun writable = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Reverb/Delay line"),
                                            QStringLiteral("--asset-read-only"), QStringLiteral("false"),
                                            QStringLiteral("--edit"), QStringLiteral("Delay line/time=1"),
                                            QStringLiteral("--save"), saved });
    ASSERT_EQ(writable.m_Status, 0) << writable.m_Err.toStdString();
    const QJsonObject graph = ReadJson(saved);
    EXPECT_DOUBLE_EQ(SavedPort(graph, "Reverb", "Delay line", "time").value("value").toDouble(), 1.0);
    // The changed mark is saved with the graph. toBool() gives false for an absent key as well, so
    // the file may leave out readOnly or write it as false.
    for (const QJsonValue& asset : graph.value("assets").toArray())
        EXPECT_FALSE(asset.toObject().value("readOnly").toBool()) << asset.toObject().value("compound").toString().toStdString();

    // The opposite direction: Scene is writable in the sample, and setting the mark makes an edit
    // fail that other tests carry out.
    const sAppRun locked = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                          QStringLiteral("--asset-read-only"), QStringLiteral("true"),
                                          QStringLiteral("--edit"), QStringLiteral("Mixer/gain=0.9"),
                                          QStringLiteral("--dump") });
    EXPECT_EQ(locked.m_Status, 2);
    EXPECT_TRUE(locked.m_Err.contains(QLatin1String("The assets you're about to edit are read-only")))
        << locked.m_Err.toStdString();

    // No edit is given, so the status comes from the option itself: a mark that cannot be set for
    // the selection is refused and not ignored.
    const sAppRun noAsset = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Echo/Tap"),
                                           QStringLiteral("--asset-read-only"), QStringLiteral("true"),
                                           QStringLiteral("--dump") });
    EXPECT_EQ(noAsset.m_Status, 2);
}

TEST_F(AppProcess, ScreenshotIsAPictureOfTheWindow)
{
    const QString picture = Out(QStringLiteral("window.png"));
    const sAppRun run = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Mixer"),
                                       QStringLiteral("--screenshot"), picture });
    ASSERT_EQ(run.m_Status, 0) << run.m_Err.toStdString();
    const QImage image(picture);
    // QImage is null when the file is missing or cannot be decoded; the size and pixel checks
    // below would then say nothing useful.
    ASSERT_FALSE(image.isNull());
    // The exact size is part of the check, so a change of the window's size in this mode has to be
    // made here too.
    EXPECT_EQ(image.size(), QSize(1100, 720));
    // Not a blank area: tree, rows and text give many colours.
    QSet<QRgb> colours;
    // Every seventh pixel in both directions is enough: 158 columns by 103 rows make 16,274
    // samples, against 792,000 pixels in the full picture.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    }
    // The set keeps distinct colours. An empty window would yield a few at most, and the low bound
    // leaves room for changes of style or font.
    EXPECT_GT(colours.size(), 20);
}

TEST_F(AppProcess, RepeatedSelectShowsWritesAndUndoesTheSelection)
{
    // The three ports have different names and lie in two compounds. They still form one row,
    // named after the first selected port, so the edits below address all three as gain.
    const QStringList selection = { QStringLiteral("--select"), QStringLiteral("Scene/Mixer/gain"),
                                    QStringLiteral("--select"), QStringLiteral("Scene/Compressor/threshold"),
                                    QStringLiteral("--select"), QStringLiteral("Echo/Tap/delay") };
    const sAppRun shown = RunInspector(QStringList{ SampleGraph() } + selection + QStringList{ QStringLiteral("--dump") });
    ASSERT_EQ(shown.m_Status, 0) << shown.m_Err.toStdString();
    // The dash stands for values that differ, and mixed lists them in the order of selection:
    // gain's override 0.5, threshold's -12 and delay's 0.25. One of the three is overridden, hence
    // 1/3.
    ExpectLines(shown, { QStringLiteral("row \"gain\" element=torvo.kelbase.data widget=torvo.kelbase value=\"\u2014\" "
                                        "mixed=[\"0.5\", \"-12\", \"0.25\"] override=1/3 label-mark") });

    // Two selection edits, the last one undone: every item keeps the first.
    const QString saved = Out(QStringLiteral("selection.json"));
    // An edit of the selection is one undo step for all its items. After 2 and then 3, a single
    // undo brings all three back to 2; with a step per item, just one would return and the row
    // would be mixed.
    const sAppRun edited = RunInspector(QStringList{ SampleGraph() } + selection
                                        + QStringList{ QStringLiteral("--edit"), QStringLiteral("gain=2"),
                                                       QStringLiteral("--edit"), QStringLiteral("gain=3"),
                                                       QStringLiteral("--undo"), QStringLiteral("1"),
                                                       QStringLiteral("--save"), saved, QStringLiteral("--dump") });
    ASSERT_EQ(edited.m_Status, 0) << edited.m_Err.toStdString();
    // The values now agree, so the row shows 2 without a mixed list. The override count is still
    // 1/3: writing gave the other two ports no override.
    ExpectLines(edited, { QStringLiteral("row \"gain\" element=torvo.kelbase.data widget=torvo.kelbase value=\"2\" "
                                         "override=1/3 label-mark") });
    const QJsonObject graph = ReadJson(saved);
    EXPECT_DOUBLE_EQ(SavedPort(graph, "Scene", "Mixer", "gain").value("override").toDouble(), 2)
        << "a write on the overridden port replaces its override value, as on one port";
    EXPECT_DOUBLE_EQ(SavedPort(graph, "Scene", "Mixer", "gain").value("value").toDouble(), 0.75);
    // threshold had no override, so its plain value changes, while gain above keeps 0.75
    // underneath its new override.
    EXPECT_DOUBLE_EQ(SavedPort(graph, "Scene", "Compressor", "threshold").value("value").toDouble(), 2);
    const QJsonObject echo = Named(ReadJson(saved).value(QStringLiteral("libraries")).toArray().at(0).toObject()
                                       .value(QStringLiteral("compounds")).toArray(), QStringLiteral("Echo"));
    // delay lies in another compound than the other two, so this shows that the write and the undo
    // reached beyond Scene.
    EXPECT_DOUBLE_EQ(Named(Named(echo.value(QStringLiteral("nodes")).toArray(), QStringLiteral("Tap"))
                               .value(QStringLiteral("ports")).toArray(), QStringLiteral("delay"))
                         .value("value").toDouble(),
                     2);

    // Overridden only lets a shared port through when any item overrides it.
    const sAppRun overridden = RunInspector({ SampleGraph(), QStringLiteral("--overridden-only"),
                                              QStringLiteral("--select"), QStringLiteral("Scene/Compressor/threshold"),
                                              QStringLiteral("--select"), QStringLiteral("Scene/Mixer/gain"),
                                              QStringLiteral("--dump") });
    ASSERT_EQ(overridden.m_Status, 0) << overridden.m_Err.toStdString();
    // The selection order is reversed against the first run: threshold now names the row and its
    // -12 comes first. The row passes the filter although one of its two ports has no override.
    ExpectLines(overridden, { QStringLiteral("row \"threshold\" element=torvo.kelbase.data widget=torvo.kelbase "
                                             "value=\"\u2014\" mixed=[\"-12\", \"0.5\"] override=1/2 label-mark") });

    const sAppRun nodes = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene/Oscillator"),
                                         QStringLiteral("--select"), QStringLiteral("Scene/Mixer"), QStringLiteral("--dump") });
    ASSERT_EQ(nodes.m_Status, 0) << nodes.m_Err.toStdString();
    // Oscillator's signal is an output, Mixer's an input: they share no row.
    EXPECT_FALSE(nodes.m_Out.contains(QLatin1String("row \"signal\""))) << nodes.m_Out.toStdString();
}

TEST_F(AppProcess, ASelectionEditIsRefusedWholeWhenOneItemCannotTakeIt)
{
    // The first two cases pair a port that would take the edit with one that cannot. The third has
    // no edit: its second path does not exist, so the selection itself has to fail.
    const struct {
        QStringList selects;
        const char* edit;
        const char* why;
    } cases[] = {
        // Reverb is a read-only asset: Scene's port is not written either.
        { { QStringLiteral("Scene/Mixer/gain"), QStringLiteral("Reverb/Delay line/time") }, "gain=1", "read-only" },
        // Mixer's channel is locked: its own row would be disabled.
        { { QStringLiteral("Scene/Mixer/voices"), QStringLiteral("Scene/Mixer/channel") }, "voices=1", "disabled" },
        { { QStringLiteral("Scene/Mixer"), QStringLiteral("Scene/Nope") }, nullptr, "Scene/Nope" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString saved = Out(QStringLiteral("refused.json"));
        QStringList arguments = { SampleGraph() };
        for (const QString& path : c.selects)
            arguments << QStringLiteral("--select") << path;
        // A null edit leaves the option out, which keeps the cause of the failure with the
        // selection.
        if (c.edit)
            arguments << QStringLiteral("--edit") << QLatin1String(c.edit);
        arguments << QStringLiteral("--save") << saved << QStringLiteral("--dump");
        const sAppRun run = RunInspector(arguments);
        EXPECT_EQ(run.m_Status, 2);
        EXPECT_TRUE(run.m_Err.contains(QLatin1String(c.why))) << run.m_Err.toStdString();
        // The writable item comes first in the selection, so writing item by item would already
        // have changed it. The absent file shows that such a half-done edit is not saved.
        EXPECT_FALSE(QFile::exists(saved));
    }
}

// The row path ends at the first equals sign and the rest is the entry, so voices=+=2 enters +=2:
// an addition to the sample's 4, giving 6. A plain +5 is a signed number and gives 5, not 9.
TEST_F(AppProcess, EditsTakeExpressionsFreeNumbersAndRelativeEdits)
{
    // Whole-number rows accept 1e3 and 4.0, whose results are whole, and refuse 3.7. 2^31 is
    // 2147483648, one above the int32 maximum. 1e19 exceeds the signed 64-bit range but fits the
    // unsigned one, and has to be printed without loss. With *=2 on a selection each item starts
    // from its own value, so threshold goes from -12 to -24.
    const struct {
        QStringList selects;
        QString edit;
        int status;
        // The dump line of the row afterwards (status 0), or the reason on stderr.
        const char* expected;
    } cases[] = {
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/voices=2*3"), 0, "  row \"voices\" element=torvo.kelbase.data widget=torvo.kelbase value=\"6\"" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/voices= 12 "), 0, "  row \"voices\" element=torvo.kelbase.data widget=torvo.kelbase value=\"12\"" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/voices=+5"), 0, "  row \"voices\" element=torvo.kelbase.data widget=torvo.kelbase value=\"5\"" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/voices=1e3"), 0, "  row \"voices\" element=torvo.kelbase.data widget=torvo.kelbase value=\"1000\"" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/voices=4.0"), 0, "  row \"voices\" element=torvo.kelbase.data widget=torvo.kelbase value=\"4\"" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/voices=+=2"), 0, "  row \"voices\" element=torvo.kelbase.data widget=torvo.kelbase value=\"6\"" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/offset/y=pi"), 0, "    row \"y\" element=torvo.kelbase.data widget=torvo.kelbase value=\"3.1415927\"" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/samples/ArraySize=+=1"), 0, "    row \"ArraySize\" element=torvo.kelbase.dynarray widget=torvo.dynarray value=\"4\"" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/seed=1e19"), 0, "  row \"seed\" element=torvo.kelbase.data widget=torvo.kelbase value=\"10000000000000000000\"" },
        // Each item of a selection from its own value.
        { { QStringLiteral("Scene/Compressor/threshold"), QStringLiteral("Scene/Compressor/ratio") }, QStringLiteral("threshold=*=2"), 0,
          "row \"threshold\" element=torvo.kelbase.data widget=torvo.kelbase value=\"\u2014\" mixed=[\"-24\", \"8\"]" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/voices=3.7"), 2, "not a whole number" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/voices=2^31"), 2, "out of range for int32 (-2147483648 to 2147483647)" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/gain=2*"), 2, "unexpected end of expression" },
        { { QStringLiteral("Scene/Mixer") }, QStringLiteral("Mixer/gain=/=0"), 2, "division by zero" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit.toStdString());
        // Each case starts a new process on the unchanged sample, so relative edits do not build
        // on one another and the order of the table is free.
        QStringList arguments = { SampleGraph() };
        for (const QString& path : c.selects)
            arguments << QStringLiteral("--select") << path;
        arguments << QStringLiteral("--edit") << c.edit << QStringLiteral("--dump");
        const sAppRun run = RunInspector(arguments);
        // Which of the two checks below applies depends on the status, so a wrong one ends the
        // test here.
        ASSERT_EQ(run.m_Status, c.status) << run.m_Err.toStdString();
        // fromUtf8() is needed for the dash in the mixed row: read as Latin-1, its three bytes
        // would become three characters and the line would never match.
        if (c.status == 0)
            ExpectLines(run, { QString::fromUtf8(c.expected) });
        else
            EXPECT_TRUE(run.m_Err.contains(QString::fromUtf8(c.expected))) << run.m_Err.toStdString();
    }
}

// Both nodes have a port named signal, joined by the connection from Oscillator to Mixer. Their
// rows read alike up to the value, and the ending tells them apart: output on the sending side,
// the source's node and port on the receiving side.
TEST_F(AppProcess, DumpNamesTheSourceOfAConnectedInputAndMarksOutputs)
{
    const sAppRun run = RunInspector({ SampleGraph(), QStringLiteral("--select"), QStringLiteral("Scene"),
                                       QStringLiteral("--dump") });
    ASSERT_EQ(run.m_Status, 0) << run.m_Err.toStdString();
    // Since whole lines are compared, the first entry also demands an output row without a source,
    // and the second an input row without the output note.
    ExpectLines(run, {
        QStringLiteral("    row \"signal\" element=torvo.kelbase.data widget=torvo.kelbase value=\"0\" output"),
        QStringLiteral("    row \"signal\" element=torvo.kelbase.data widget=torvo.kelbase value=\"0\" "
                       "source=\"Oscillator.signal\""),
    });
}
