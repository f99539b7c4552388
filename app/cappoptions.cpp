// CAppOptions: parsing of torvo-inspector's command line.
#include "cappoptions.h"

namespace {

// Splits "--name=value" into name and value; a plain "--name" keeps value empty.
void SplitOption(const QString& argument, QString* name, QString* value, bool* hasValue)
{
    // Demanding a position above 2 means at least one character must stand between the dashes and
    // the sign: "--undo=3" has it at 6 and splits into "--undo" and "3", while "--=x" has it at 2
    // and stays whole. Only the first sign splits, so "--edit=a/b=1" keeps "a/b=1" as its value.
    const int equals = argument.indexOf(QLatin1Char('='));
    *hasValue = argument.startsWith(QLatin1String("--")) && equals > 2;
    *name = *hasValue ? argument.left(equals) : argument;
    *value = *hasValue ? argument.mid(equals + 1) : QString();
}

// Parse asks this before it looks at what an option means. An option that needs a value but is not
// listed here would never take the next argument, and its "--name=value" form would be refused.
bool IsOptionWithValue(const QString& name)
{
    static const char* const kNames[] = { "--select", "--edit",   "--undo",           "--save",
                                          "--screenshot", "--filter", "--asset-read-only" };
    for (const char* known : kNames) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

} // namespace

// Fields are stored as the arguments are read, so after a false answer the object is partly
// filled. A second call on the same object would add to the lists and keep the flags of the first.
bool CAppOptions::Parse(const QStringList& arguments, QString* error)
{
    for (int i = 0; i < arguments.size(); ++i) {
        QString name;
        QString value;
        bool hasValue = false;
        SplitOption(arguments.at(i), &name, &value, &hasValue);

        if (IsOptionWithValue(name)) {
            // An explicit but empty value, as in "--filter=", counts as given, so the next
            // argument is left alone.
            if (!hasValue) {
                if (i + 1 >= arguments.size()) {
                    *error = QStringLiteral("%1 needs a value").arg(name);
                    return false;
                }
                // Takes the next argument whatever it looks like, even one with a leading dash,
                // and advances the index so the loop does not read it again. "--undo 3" uses up
                // two arguments, "--undo=3" one.
                value = arguments.at(++i);
            }
        } else if (hasValue) {
            *error = QStringLiteral("%1 takes no value").arg(name);
            return false;
        }

        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            // Parsing goes on after this flag, so a bad argument later on still makes Parse answer
            // false.
            m_bHelp = true;
        } else if (name == QLatin1String("--check")) {
            m_bCheck = true;
        } else if (name == QLatin1String("--dump")) {
            m_bDump = true;
        } else if (name == QLatin1String("--preview")) {
            m_bPreview = true;
        } else if (name == QLatin1String("--dark")) {
            m_bDark = true;
        } else if (name == QLatin1String("--overridden-only")) {
            m_bOverriddenOnly = true;
        } else if (name == QLatin1String("--select")) {
            m_Select << value;
        } else if (name == QLatin1String("--edit")) {
            const int equals = value.indexOf(QLatin1Char('='));
            // The row needs at least one character, so "=5" is refused just like text without a
            // sign. The value may be empty.
            if (equals <= 0) {
                *error = QStringLiteral("--edit wants ROW=VALUE, not \"%1\"").arg(value);
                return false;
            }
            // The first sign divides the two: "Node/port/x=a=b" becomes row "Node/port/x" and
            // value "a=b".
            m_Edits.push_back({ value.left(equals), value.mid(equals + 1) });
        } else if (name == QLatin1String("--undo")) {
            bool ok = false;
            // Text that is not a number, such as "two", clears ok, and "-1" converts but fails the
            // range test. A repeated option replaces the earlier count.
            m_Undo = value.toInt(&ok);
            if (!ok || m_Undo < 0) {
                *error = QStringLiteral("--undo wants a count, not \"%1\"").arg(value);
                return false;
            }
        } else if (name == QLatin1String("--save")) {
            // An empty name has to be refused here because IsHeadless reads an empty m_Save as an
            // option that was not given.
            if (value.isEmpty()) {
                *error = QStringLiteral("--save needs a file name");
                return false;
            }
            m_Save = value;
        } else if (name == QLatin1String("--screenshot")) {
            if (value.isEmpty()) {
                *error = QStringLiteral("--screenshot needs a file name");
                return false;
            }
            m_Screenshot = value;
        } else if (name == QLatin1String("--filter")) {
            m_Filter = value;
        } else if (name == QLatin1String("--asset-read-only")) {
            if (value != QLatin1String("true") && value != QLatin1String("false")) {
                *error = QStringLiteral("--asset-read-only wants true or false, not \"%1\"").arg(value);
                return false;
            }
            // Kept as text because there are three states: true, false and not given, the last
            // being the empty string.
            m_AssetReadOnly = value;
        } else if (name.startsWith(QLatin1Char('-')) && name.size() > 1) {
            *error = QStringLiteral("unknown option %1").arg(name);
            return false;
        } else {
            // A lone "-" also arrives here and is taken as a file name, since the option test
            // above wants more than one character.
            if (!m_File.isEmpty()) {
                *error = QStringLiteral("more than one graph file given (\"%1\", \"%2\")").arg(m_File, name);
                return false;
            }
            m_File = name;
        }
    }

    // The rules that join several arguments wait until the whole line is read, so their order does
    // not matter: "--check FILE" and "FILE --check" are equal.
    if (m_bCheck && m_File.isEmpty()) {
        *error = QStringLiteral("--check needs a graph file");
        return false;
    }
    if ((!m_Edits.empty() || !m_AssetReadOnly.isEmpty()) && m_Select.isEmpty()) {
        *error = QStringLiteral("--edit and --asset-read-only need --select");
        return false;
    }
    return true;
}

// Options such as --check or --edit do not count by themselves: an edit without a save, dump or
// screenshot is not a headless run.
bool CAppOptions::IsHeadless() const
{
    return m_bDump || !m_Screenshot.isEmpty() || !m_Save.isEmpty();
}

QString CAppOptions::GetUsage()
{
    // The option names are repeated here by hand. A new option needs a line in this text, a branch
    // in Parse and, when it takes a value, an entry in IsOptionWithValue.
    return QStringLiteral(
        "Usage: torvo-inspector [FILE] [options]\n"
        "       torvo-inspector --check FILE\n"
        "\n"
        "Opens a graph file (default: the bundled examples/sample.json) in the inspector window.\n"
        "\n"
        "  --check               print an outline of FILE and exit (1 when it does not load)\n"
        "  --select PATH         select an item: Compound, Compound/Node, Compound/Node/port[/sub-port],\n"
        "                        values/Value[/member]; repeatable: the inspector then shows the rows\n"
        "                        the items share and --edit writes them all\n"
        "  --filter TEXT         show only ports whose name contains TEXT\n"
        "  --overridden-only     show only ports whose value is overridden on the node\n"
        "  --preview             read-only preview mode\n"
        "  --dark                show the window in the dark palette (View > Dark Palette)\n"
        "  --asset-read-only B   mark the selected compound's asset read-only (true) or writable (false)\n"
        "  --edit ROW=VALUE      edit an inspector row, ROW being its label path (Node/port/x); repeatable\n"
        "  --undo N              then undo N commands\n"
        "  --save OUT.json       then write the graph\n"
        "  --dump                then print the inspector's rows\n"
        "  --screenshot OUT.png  then render the window to a PNG\n"
        "\n"
        "With --save, --dump or --screenshot the program exits after these steps (status 2 when\n"
        "an edit is refused or PATH or ROW names nothing); otherwise the window opens.\n");
}
