// CRowEditor: enters a value in any row through its row model, as typing it would.
#include "croweditor.h"

#include "ctorvorowmodel.h"

CRowEditor::eResult CRowEditor::Apply(CInspectorView::sInspectorHolder* holder, const QString& value, QString* error)
{
    CTorvoRowModel model(holder ? holder->m_pElement : nullptr);
    std::string why;
    switch (model.Write(value.toStdString(), &why)) {
    case CTorvoRowModel::eWritten:
        return eApplied;
    case CTorvoRowModel::eUnchanged:
        return eUnchanged;
    case CTorvoRowModel::eNotTaken:
        *error = QString::fromStdString(why);
        return eNotTaken;
    case CTorvoRowModel::eRefused:
        break;
    }
    *error = QString::fromStdString(why);
    return eRejected;
}
