// Runs the built torvo-inspector as a separate process and collects what it printed.
#pragma once

#include <QString>
#include <QStringList>

struct sAppRun {
    int m_Status = -1;   // exit status; -1 when it did not finish normally
    QString m_Out;       // stdout
    QString m_Err;       // stderr
    QStringList OutLines() const;
};

// Runs the executable with arguments under the offscreen platform.
sAppRun RunInspector(const QStringList& arguments);
// examples/sample.json of the source tree.
QString SampleGraph();
