/*
 * Writes X11 window-manager properties through the XCB connection Qt already holds; off X11,
 * Connection returns null and both public functions return at once. Atom interns a name, and
 * HasAtom reads an atom-list property. KeepOutOfTaskBars appends the skip-taskbar atom to
 * _NET_WM_STATE once, and SetTransientForOwner replaces WM_TRANSIENT_FOR with the owner's window
 * id and flushes.
 */
#include "ui/WindowManagerHints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace Ui {
namespace {

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Interns with only_if_exists set to 0, so the server creates the atom if needed; a failed reply
// gives XCB_ATOM_NONE, which callers test.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool HasAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             xcb_atom_t atom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024),
        nullptr);
    bool found = false;
    // A missing property, a failed reply or a format other than 32 counts as not found.
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes, so 8 bytes divided by a 4-byte atom gives 2 atoms to search.
        const auto* end = atoms + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t);
        found = std::find(atoms, end, atom) != end;
    }
    std::free(reply);
    return found;
}

// Interned once: each asking is a round trip to the X server, and every page's first show asks.
struct TaskBarAtoms {
    xcb_atom_t state;
    xcb_atom_t skip;
};

// Function-local static: interned with the first connection passed, then reused whatever
// connection later calls pass.
const TaskBarAtoms& TaskBarAtomsOf(xcb_connection_t* connection) {
    static const TaskBarAtoms atoms{Atom(connection, "_NET_WM_STATE"),
                                    Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR")};
    return atoms;
}

}  // namespace

void KeepOutOfTaskBars(QWidget& window) {
    xcb_connection_t* connection = Connection();
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto [state, skip] = TaskBarAtomsOf(connection);
    // Append mode does not look for duplicates, so the check keeps repeated calls from adding the
    // atom twice.
    if (state != XCB_ATOM_NONE && skip != XCB_ATOM_NONE && !HasAtom(connection, id, state, skip)) {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1,
                            &skip);
    }
}

void SetTransientForOwner(QWidget& window) {
    xcb_connection_t* connection = Connection();
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    // internalWinId is 0 until a native window exists, so this never creates one, unlike winId
    // above.
    if (!connection || !owner || !owner->internalWinId() || !window.internalWinId()) {
        return;
    }
    const auto ownerId = static_cast<xcb_window_t>(owner->internalWinId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.internalWinId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    // XCB buffers requests; the flush sends this one now.
    xcb_flush(connection);
}

}  // namespace Ui
