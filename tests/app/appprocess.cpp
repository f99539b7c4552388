// RunInspector: QProcess around the executable named by the build.
#include "appprocess.h"

#include <QProcess>
#include <QProcessEnvironment>

// Runs the inspector to its end without a display and returns its exit status and both streams as
// text. Output that ends in a line break gives an empty last entry here.
QStringList sAppRun::OutLines() const
{
    return m_Out.split(QLatin1Char('\n'));
}

sAppRun RunInspector(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TORVO_INSPECTOR_EXE), arguments);

    sAppRun run;
    // A generous guard against a hang, not a measure of speed.
    if (!process.waitForFinished(120000)) {
        // Also reached when the executable could not start; m_Status then stays -1.
        process.kill();
        process.waitForFinished();
        run.m_Err = QStringLiteral("did not finish");
        return run;
    }
    run.m_Out = QString::fromUtf8(process.readAllStandardOutput());
    run.m_Err = QString::fromUtf8(process.readAllStandardError());
    // After a crash the exit code means nothing, so -1 stays and matches no expected status.
    if (process.exitStatus() == QProcess::NormalExit)
        run.m_Status = process.exitCode();
    return run;
}

QString SampleGraph()
{
    return QStringLiteral(TORVO_SOURCE_DIR "/examples/sample.json");
}
