// Test fixture of selections: two compounds of mixers, a real undo stack and a selection controller.
#pragma once

#include "cgraph.h"
#include "cqtinspectorview.h"
#include "ctorvoselectioncontroller.h"
#include "cundostackcommandmanager.h"
#include "torvodatamodel.h"

#include <QUndoStack>

#include <memory>
#include <string>
#include <vector>

namespace selectiontest {

extern const char* const kMainId;
extern const char* const kOtherId;

// The document: compound "Main" with the mixers A, B, C, the lone node D,
// the dictionary nodes G1, G2, the small mixer A2 and F (an empty "preset"
// asset reference); compound "Other" with the mixer E (whose "preset" names
// Main); the
// data values s1, s2 (of one structure) and t (a float). readOnly names the
// compounds stored as read-only assets ("Main", "Other").
std::string SelectionDocument(const std::vector<std::string>& readOnly = {});

struct SelectionFixture {
    explicit SelectionFixture(const std::string& json = SelectionDocument());
    ~SelectionFixture();

    torvo::datamodel::NodeAccessor Node(const std::string& name) const;
    // "A/gain", "A/list/1": a port by node and names.
    torvo::datamodel::PortDescriptorAccessor Port(const std::string& path) const;
    torvo::datamodel::DataAccessor Value(const std::string& name) const;
    // Accessors by name: nodes ("A"), ports ("A/gain") or data values ("=s1").
    std::vector<torvo::datamodel::UnspecifiedAccessor> Items(const std::vector<std::string>& names) const;
    // SetSelection with the fixture's manager, then FillInspectorView.
    void Show(const std::vector<std::string>& names);
    // The graph as saved.
    std::string Saved() const;
    // The framework's delivery of the dirty queue.
    static void Deliver();

    std::unique_ptr<torvo::datamodel::CGraph> m_graph;
    QUndoStack m_stack;
    pkf::fwk::CUndoStackCommandManager m_manager{&m_stack};
    CQTInspectorView m_view;
    CTorvoSelectionController m_controller;
};

} // namespace selectiontest
