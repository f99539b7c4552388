// The editor context this host hands to its inspectors: which file is being edited.
#pragma once

#include "torvodatamodel.h"

#include <QString>

class CAppEditorContext : public torvo::ITorvoEditorContext {
public:
    explicit CAppEditorContext(const QString& file);
    ~CAppEditorContext() override;

    // A new copy; the caller owns it.
    torvo::ITorvoEditorContext* Clone() const override;

    const QString& GetFile() const { return m_file; }

private:
    QString m_file;
};
