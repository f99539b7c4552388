// The host's revision-control helper: refuses edits of read-only stored assets.
#pragma once

#include "irevisioncontroluihelper.h"

#include <functional>
#include <string>

namespace kel4 {
class CAssetStore;
}

// Offered as the "RevisionControlUIHelper" service. It looks objects up in
// the open graph's asset store and answers that a list of assets may be
// edited unless one of them is a read-only value asset; then it shows the
// caller's message through the message sink (when asked to).
class CRevisionControlHelper : public kel4::IRevisionControlUIHelper {
public:
    // Receives the message of a refusal.
    using MessageSink = std::function<void(const std::string& message)>;

    explicit CRevisionControlHelper(MessageSink sink);
    ~CRevisionControlHelper() override;

    // The store of the open graph (not owned; null when no graph is open).
    void SetAssetStore(kel4::CAssetStore* store) { m_pStore = store; }

    kel4::KELHandle<kel4::IDbObject> GetDbObject(const kel4::DbObjectId& id) override;
    bool CanEditAssets(const std::list<kel4::KELHandle<kel4::IDbObject>>& assets, bool interactive,
                       bool showMessage, const std::string& message) override;

    // How many edits were refused since the start; lets a caller tell a
    // refusal from an edit that changed nothing.
    int GetRefusalCount() const { return m_refusals; }

    CRevisionControlHelper(const CRevisionControlHelper&) = delete;
    CRevisionControlHelper& operator=(const CRevisionControlHelper&) = delete;

private:
    MessageSink m_sink;
    kel4::CAssetStore* m_pStore = nullptr;
    int m_refusals = 0;
};
