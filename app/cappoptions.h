// The command line of torvo-inspector: what to open and what to do headless.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CAppOptions {
public:
    // One --edit ROW=VALUE.
    struct sEdit {
        QString m_Row;
        QString m_Value;
    };

    // Reads arguments (without the program name). On a bad command line
    // answers false and error receives why.
    bool Parse(const QStringList& arguments, QString* error);

    // Text for --help.
    static QString GetUsage();

    // True when the run ends after the headless steps instead of opening
    // the window (--dump, --screenshot or --save).
    bool IsHeadless() const;

    bool m_bHelp = false;
    bool m_bCheck = false;        // --check: print the outline and exit
    QString m_File;               // the graph to open; empty: the default sample
    QStringList m_Select;         // --select PATH, in order (repeatable: a selection)
    std::vector<sEdit> m_Edits;   // --edit ROW=VALUE, in order
    int m_Undo = 0;               // --undo N
    QString m_Save;               // --save OUT.json
    bool m_bDump = false;         // --dump
    QString m_Screenshot;         // --screenshot OUT.png
    QString m_Filter;             // --filter TEXT
    bool m_bPreview = false;      // --preview
    bool m_bOverriddenOnly = false; // --overridden-only
    bool m_bDark = false;           // --dark: the dark palette
    QString m_AssetReadOnly;      // --asset-read-only true|false, empty when not given
};
