// torvo-inspector: the demo host of the value-editor plug-in, with its headless and outline modes.
#include "cappoptions.h"
#include "cgraphoutline.h"

#include "cgraphfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <iostream>

#ifdef TORVO_APP_WITH_INSPECTOR
#include "cheadlessrunner.h"
#include "cmainwindow.h"

#include <QApplication>
#endif

namespace {

// Starts one of several run modes and turns its outcome into the process exit code. The raw
// arguments are scanned before an application object exists, because the choice between a core and
// a widget application, the platform variable and the message handler all have to be settled
// first; the full parse follows once that object is there. A rejected command line ends with 2,
// while a graph that cannot be loaded for the outline or a scripted run ends with 1.
void PrintError(const QString& message)
{
    std::cerr << "torvo-inspector: " << message.toLocal8Bit().constData() << std::endl;
}

// The argument list holds option (or option=value).
bool HasOption(int argc, char** argv, const char* option)
{
    // The character after the prefix decides: "--save" and "--save=x" match "--save", but
    // "--saved" does not. It is read only after length characters have matched, so it is at worst
    // the terminating zero.
    const std::size_t length = std::strlen(option);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
            return true;
    }
    return false;
}

#ifdef TORVO_APP_WITH_INSPECTOR
// The handler that was active before the filter went in; null until then, so messages are
// forwarded only when it is set.
QtMessageHandler g_defaultHandler = nullptr;

// Scripted runs keep stderr for their own reports: the offscreen platform's
// notes about window features it lacks are dropped.
void HeadlessMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, message);
}
#endif

int RunCheck(const QString& file)
{
    std::string error;
    const std::unique_ptr<torvo::datamodel::CGraph> graph
        = torvo::datamodel::CGraphFile::Load(QFile::encodeName(file).toStdString(), &error);
    if (!graph) {
        std::cerr << error << std::endl;
        return 1;
    }
    // The outline is written as UTF-8 whatever the locale, unlike PrintError, which uses the local
    // encoding.
    for (const QString& line : CGraphOutline::Build(*graph, QFileInfo(file).fileName()))
        std::cout << line.toUtf8().constData() << '\n';
    std::cout.flush();
    return 0;
}

// Needs a live application object, since the arguments come from QCoreApplication; mid(1) drops
// the program name.
bool ParseOptions(CAppOptions& options)
{
    QString error;
    if (options.Parse(QCoreApplication::arguments().mid(1), &error))
        return true;
    PrintError(error + QStringLiteral(" (see --help)"));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    CAppOptions options;

    // The outline needs no windows: a core application, no display.
    if (HasOption(argc, argv, "--check") || HasOption(argc, argv, "--help") || HasOption(argc, argv, "-h")) {
        QCoreApplication app(argc, argv);
        if (!ParseOptions(options))
            return 2;
        // Help is tested before the file is used, so it wins when both --help and --check are
        // given.
        if (options.m_bHelp) {
            std::cout << CAppOptions::GetUsage().toLocal8Bit().constData();
            return 0;
        }
        return RunCheck(options.m_File);
    }

#ifdef TORVO_APP_WITH_INSPECTOR
    // Scripted runs need no display either, unless one is asked for.
    const bool headless = HasOption(argc, argv, "--dump") || HasOption(argc, argv, "--screenshot")
        || HasOption(argc, argv, "--save");
    // A platform already set in the environment is kept. The variable must be set before the
    // QApplication is constructed, which is when Qt reads it.
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (headless)
        g_defaultHandler = qInstallMessageHandler(HeadlessMessageHandler);

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Icons (the override mark's among them) drawn from pixmaps of the screen's pixel ratio.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
#endif
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvo-inspector"));
    if (!ParseOptions(options))
        return 2;

    // Declared after app, so the window is destroyed while the application still exists.
    CMainWindow window(options.IsHeadless());
    if (options.m_bDark)
        window.SetDarkPalette(true);
    // A missing or unreadable file ends a headless run with 1; an interactive run carries on and
    // shows the window without it.
    const QString file = options.m_File.isEmpty() ? CMainWindow::FindDefaultGraph() : options.m_File;
    if (file.isEmpty()) {
        PrintError(QStringLiteral("no graph file given, and examples/sample.json was not found"));
        if (options.IsHeadless())
            return 1;
    } else if (!window.OpenFile(file) && options.IsHeadless()) {
        return 1;
    }

    CHeadlessRunner runner(window, options);
    const int status = runner.Prepare();
    if (status != 0)
        return status;
    // A headless run takes its exit code from Finish and never enters app.exec.
    if (options.IsHeadless())
        return runner.Finish();

    window.show();
    return app.exec();
#else
    QCoreApplication app(argc, argv);
    if (!ParseOptions(options))
        return 2;
    PrintError(QStringLiteral("built without the inspector plug-in: only --check is available"));
    return 1;
#endif
}
