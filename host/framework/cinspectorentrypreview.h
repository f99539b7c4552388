// The note an open value editor shows at its right end: what Enter would write ("= 6").
#pragma once

#include "torvo_inspector_export.h"

class QLineEdit;
class QString;

class TORVO_INSPECTOR_EXPORT CInspectorEntryPreview {
public:
    // Shows text at editor's right end, in the placeholder colour, at most
    // half the editor wide (cut at its end), and keeps the entry clear of
    // it; text is also the editor's tooltip and accessible description. The
    // note is a label child of editor (it goes with it) that the pointer
    // passes through. An empty text takes the note away. margin: the room
    // kept on either side of the note's text.
    static void Show(QLineEdit* editor, const QString& text, int margin);
};
