"""What the AT-SPI test reads with: finding objects, reading them, hearing events, pressing keys."""

import subprocess
import time


class Heard:
    """One event as a listener hears it, read at once (its source may go)."""

    def __init__(self, pyatspi, event):
        self.type = event.type
        self.detail1 = event.detail1
        self.data = event.any_data
        try:
            self.name = event.source.name
            self.role = event.source.getRoleName()
        except Exception:
            self.name, self.role = None, None

    def __repr__(self):
        return '%s(%r %s %s)' % (self.type, self.name, self.role, self.detail1)


class Client:
    EVENTS = ('focus:', 'object:state-changed', 'object:text-changed',
              'object:property-change:accessible-value', 'object:property-change:accessible-description',
              'object:children-changed')

    def __init__(self, pyatspi, glib, left):
        self.pyatspi = pyatspi
        self.glib = glib
        self.left = left
        self.app = None
        self.heard = []
        self.window_id = None
        pyatspi.Registry.registerEventListener(self._hear, *self.EVENTS)

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self._hear, *self.EVENTS)
        self.pump(0.1)

    def _hear(self, event):
        self.heard.append(Heard(self.pyatspi, event))

    def pump(self, seconds):
        """Lets events arrive for that long (less when the budget runs out)."""
        context = self.glib.MainContext.default()
        end = time.monotonic() + max(0.0, min(seconds, self.left() - 2))
        while time.monotonic() < end:
            while context.pending():
                context.iteration(False)
            time.sleep(0.01)

    def until(self, test, seconds):
        """Pumps events until test() holds; its last answer."""
        end = time.monotonic() + max(0.0, min(seconds, self.left() - 2))
        while True:
            self.pump(0.05)
            try:
                answer = test()
            except Exception:
                answer = None
            if answer or time.monotonic() >= end:
                return answer

    def listen(self):
        """Forgets what was heard; what follows is heard afresh."""
        self.pump(0.1)
        self.heard = []

    def wait_for_app(self, name, proc):
        def find():
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                if child is not None and child.name == name and self.find(child, role='frame'):
                    return child
            return None
        self.app = self.until(lambda: proc.poll() is None and find(), 20)
        if self.app:
            self.pump(0.5)
        return self.app

    # -- finding and reading --------------------------------------------------------------------

    def children(self, obj):
        out = []
        for i in range(obj.childCount):
            child = obj.getChildAtIndex(i)
            if child is not None:
                out.append(child)
        return out

    def find(self, root, name=None, role=None, test=None, depth=40):
        """The first object under root (depth first) with that name and role name."""
        if root is None:
            return None
        for child in self.children(root):
            try:
                if (name is None or child.name == name) and (role is None or child.getRoleName() == role) \
                        and (test is None or test(child)):
                    return child
            except Exception:
                pass
            if depth > 0:
                found = self.find(child, name, role, test, depth - 1)
                if found is not None:
                    return found
        return None

    def interfaces(self, obj):
        return self.pyatspi.listInterfaces(obj)

    def text(self, obj):
        """The text a client reads with the Text interface, or None without one."""
        if 'Text' not in self.interfaces(obj):
            return None
        text = obj.queryText()
        return text.getText(0, text.characterCount)

    def value(self, obj):
        """(current, minimum, maximum, step) of the Value interface, or None without one."""
        if 'Value' not in self.interfaces(obj):
            return None
        v = obj.queryValue()
        return (v.currentValue, v.minimumValue, v.maximumValue, v.minimumIncrement)

    def has_state(self, obj, state):
        return obj.getState().contains(state)

    def actions(self, obj):
        if 'Action' not in self.interfaces(obj):
            return []
        action = obj.queryAction()
        return [action.getName(i) for i in range(action.nActions)]

    def do(self, obj, name):
        action = obj.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == name:
                return action.doAction(i)
        raise KeyError('%s has no action %s' % (obj.name, name))

    # -- keys -------------------------------------------------------------------------------------

    def keys(self, *keys):
        """Presses keys (xdotool names) in the application's window."""
        for key in keys:
            subprocess.run(['xdotool', 'key', '--clearmodifiers', key], timeout=10, check=False)
            self.pump(0.15)

    def type_text(self, text):
        subprocess.run(['xdotool', 'type', '--delay', '20', text], timeout=10, check=False)
        self.pump(0.2)

    def activate_window(self, title):
        subprocess.run(['xdotool', 'search', '--sync', '--name', title, 'windowactivate', '--sync'],
                       timeout=10, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pump(0.3)
