// Binding base of the port family: the port, its override flag, override removal.
#pragma once

#include "torvo_valueeditor_export.h"

#include "citemlibrarybaseelement.h"

class CInspectorController;
class CInspectorDataElement;
class CTorvoController;

class TORVO_VALUEEDITOR_EXPORT CTorvoBaseElement : public CItemLibraryBaseElement {
public:
    CTorvoBaseElement();
    CTorvoBaseElement(const CTorvoBaseElement& other);
    CTorvoBaseElement& operator=(const CTorvoBaseElement& other);
    ~CTorvoBaseElement() override;

    // Stores target and rebuilds the port over it (invalid unless a port).
    void SetTarget(const torvo::datamodel::UnspecifiedAccessor& target) override;
    // Each port-family element: RemoveValueOverride(its controller).
    virtual void RemoveValueOverride() = 0;

    bool IsValueOverride() const;
    void SetValueOverride(bool override);
    // Removes the port's node override through controller's modifier, as one
    // undoable change. Flag and shown value follow on the next UpdateData.
    // A read-only element removes nothing.
    void RemoveValueOverride(CInspectorController* controller);

    const torvo::datamodel::PortDescriptorAccessor& GetPort() const { return m_port; }

protected:
    // The override test: NeedsOverrideCheck, CheckOverride, HasNodeOverrideValue(true).
    void ComputeValueOverride();
    // The compound modifier over controller's GetModifier(), initialised;
    // null controller (or not a CTorvoController) gives an empty modifier.
    static torvo::datamodel::CompoundModifierAccessor MakeCompoundModifier(CTorvoController* controller);
    // The element's controller as a CTorvoController, or null.
    static CTorvoController* GetTorvoController(CInspectorDataElement* element);

    bool m_bValueOverride = false;
    torvo::datamodel::PortDescriptorAccessor m_port;
};
