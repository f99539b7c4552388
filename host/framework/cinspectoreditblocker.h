// While one of these lives, the framework's widgets drop edits instead of committing them.
#pragma once

// The view holds one while it takes the keyboard focus away from rows it is
// about to forget (a refill): a focus-out then must not write a half-typed
// value back in the middle of the rebuild.
class CInspectorEditBlocker {
public:
    CInspectorEditBlocker();
    ~CInspectorEditBlocker();
    static bool IsBlocking();

    CInspectorEditBlocker(const CInspectorEditBlocker&) = delete;
    CInspectorEditBlocker& operator=(const CInspectorEditBlocker&) = delete;
};
