"""What a listener must hear from the inspector: the table of row kinds, actions and keys."""

import os

# Every row kind of the sample's Mixer node: what a client reads of it.
# (name, role, text or None, number or None, words the description holds, states held, states not held)
ROWS = [
    ('Mixer', 'table cell', None, None, ['expanded'], ['expandable', 'expanded'], []),
    ('material', 'table cell', None, None, ['expanded', 'The surface the sound bounces off', 'Type: '],
     ['expandable', 'expanded'], []),
    ('enabled', 'check box', None, None, ['bool', 'not overridden'], ['checked'], []),
    ('gain', 'text', '0.5', 0.5, ['float', 'overridden'], ['editable'], []),
    ('voices', 'text', '4', 4.0, ['int32'], ['editable'], []),
    ('Mixer / label', 'text', 'Main mix', None, [], ['editable'], []),
    ('quality', 'combo box', 'High', None, ['Quality', 'overridden'], [], []),
    ('offset x', 'text', '1', 1.0, ['float'], ['editable'], []),
    ('Mixer / material / label', 'text', 'Brushed steel', None, [], ['editable'], []),
    ('tint red', 'text', '0.8', 0.8, ['float'], [], []),
    ('samples ArraySize', 'spin button', '3', 3.0, ['number of elements'], ['editable'], []),
    ('preset', 'combo box', 'Reverb', None, ['assetReference'], [], []),
    ('bypass', 'check box', None, None, ['Switch'], [], ['checked']),
    ('seed', 'text', '18446744073709551615', 18446744073709551615.0, ['uint64'], [], []),
    ('channel', 'label', '2', None, ['int32', 'locked'], ['read only'], ['editable']),
]

# The range a client hears of number rows: what their type can hold.
FLOAT_MAX = 3.4028234663852886e38
RANGES = [
    ('gain', -FLOAT_MAX, FLOAT_MAX),
    ('voices', -2147483648.0, 2147483647.0),
    ('seed', 0.0, 18446744073709551615.0),
    ('samples ArraySize', 0.0, 100000.0),
]


def state_names(client, obj):
    pyatspi = client.pyatspi
    return set(pyatspi.stateToString(s) for s in obj.getState().getStates())


def read_rows(client, checks, inspector):
    for name, role, text, number, words, has, lacks in ROWS:
        row = client.find(inspector, name=name)
        if not checks.truth('row %r is in the tree' % name, row is not None):
            continue
        checks.expect('%s: role' % name, row.getRoleName(), role)
        if text is not None:
            checks.expect('%s: text' % name, client.text(row), text)
        if number is not None:
            value = client.value(row)
            checks.expect('%s: value' % name, value[0] if value else None, number)
        description = row.description
        for word in words:
            checks.truth('%s: description says %r' % (name, word), word in description, repr(description))
        states = state_names(client, row)
        for state in has:
            checks.truth('%s: state %s' % (name, state), state in states, ','.join(sorted(states)))
        for state in lacks:
            checks.truth('%s: not %s' % (name, state), state not in states, ','.join(sorted(states)))
    for name, minimum, maximum in RANGES:
        row = client.find(inspector, name=name)
        value = client.value(row) if row is not None else None
        checks.expect('%s: range' % name, value[1:3] if value else None, (minimum, maximum))


def dump(client, obj, depth=0):
    for child in client.children(obj):
        try:
            print('  ' * depth + '%s %r desc=%r text=%r value=%r actions=%r' % (
                child.getRoleName(), child.name, child.description, client.text(child), client.value(child),
                client.actions(child)))
        except Exception as error:
            print('  ' * depth + 'error %s' % error)
        if depth < 12:
            dump(client, child, depth + 1)


def read_only_asset(client, checks):
    # A node of a read-only asset: its rows say so and take nothing.
    inspector = client.find(client.app, name='Inspector')
    header = client.find(inspector, name='Delay line')
    checks.truth('read-only asset: the header tells the lock',
                 header is not None and 'Read-only asset' in header.description,
                 repr(header.description if header else None))
    time = client.find(inspector, name='time')
    if not checks.truth('read-only asset: row time is there', time is not None):
        return
    checks.truth('read-only asset: time described read-only', 'read-only' in time.description, repr(time.description))
    checks.truth('read-only asset: time state read only', client.has_state(time, client.pyatspi.STATE_READ_ONLY))
    checks.truth('read-only asset: time not editable', not client.has_state(time, client.pyatspi.STATE_EDITABLE))


def compound(client, checks):
    # A compound shows a nested inspector per node: names that repeat across nodes say their node.
    inspector = client.find(client.app, name='Inspector')
    if os.environ.get('TORVO_ATSPI_DUMP'):
        dump(client, inspector)
    for name in ('Oscillator / signal', 'Mixer / signal', 'Mixer / label', 'Mixer / material / label',
                 'Write tempo / entry', 'Read volume / entry'):
        checks.truth('compound: row %r is in the tree' % name, client.find(inspector, name=name) is not None)
    checks.truth('compound: a nested inspector is named after its node',
                 client.find(inspector, name='Oscillator', role='panel') is not None)
    checks.truth('compound: unique names stay short', client.find(inspector, name='frequency') is not None)


def data_value(client, checks):
    # The rows of a plain data value are described by their types, as port rows are.
    inspector = client.find(client.app, name='Inspector')
    for name, type_name in (('roughness', 'float'), ('glossy', 'bool'), ('tint red', 'float')):
        row = client.find(inspector, name=name)
        if checks.truth('data value: row %r is in the tree' % name, row is not None):
            checks.expect('data value: %s described' % name, row.description, type_name)


def mixer(client, checks):
    inspector = client.find(client.app, name='Inspector')
    if not checks.truth('the inspector view is named "Inspector"', inspector is not None):
        inspector = client.find(client.app, role='panel')
    read_rows(client, checks, inspector)
    act(client, checks, inspector)
    tab_in(client, checks, inspector)
    keys(client, checks, inspector)
    refill(client, checks, inspector)
    preview(client, checks, inspector)
    pick(client, checks, inspector)
    if os.environ.get('TORVO_ATSPI_DUMP'):
        dump(client, client.app)



def heard(client, kind, name=None):
    """The events heard of that kind (a prefix of the type), of the object so named."""
    return [h for h in client.heard if h.type.startswith(kind) and (name is None or h.name == name)]


def focus_names(client):
    return [h.name for h in client.heard if h.type.startswith('focus') or
            (h.type == 'object:state-changed:focused' and h.detail1 == 1)]


def history_steps(client):
    """The place of the current step in the History list (undone steps stay listed below it)."""
    history = client.find(client.app, name='History', role='list')
    if history is None:
        return -1
    for index, item in enumerate(client.children(history)):
        if client.has_state(item, client.pyatspi.STATE_SELECTED):
            return index
    return -1


def act(client, checks, inspector):
    # Toggle: one step, the checked state heard.
    enabled = client.find(inspector, name='enabled')
    steps = history_steps(client)
    client.listen()
    client.do(enabled, 'Toggle')
    client.until(lambda: heard(client, 'object:state-changed:checked', 'enabled'), 3)
    checks.truth('Toggle on enabled: checked state change heard', heard(client, 'object:state-changed:checked', 'enabled'))
    checks.expect('Toggle on enabled: not checked', client.has_state(enabled, client.pyatspi.STATE_CHECKED), False)
    checks.expect('Toggle on enabled: one history step', history_steps(client) - steps, 1)

    # A typed edit through the editable text: the new value is heard.
    gain = client.find(inspector, name='gain')
    steps = history_steps(client)
    client.listen()
    gain.queryEditableText().setTextContents('0.8')
    client.until(lambda: client.text(gain) == '0.8', 3)
    checks.expect('typed edit on gain: text', client.text(gain), '0.8')
    checks.expect('typed edit on gain: value', client.value(gain)[0], 0.8)
    checks.truth('typed edit on gain: value change heard',
                 heard(client, 'object:property-change:accessible-value', 'gain'))
    checks.truth('typed edit on gain: text change heard', heard(client, 'object:text-changed:insert', 'gain'))
    checks.expect('typed edit on gain: one history step', history_steps(client) - steps, 1)

    # Remove override on quality (an enumeration row): the port's own value comes back.
    quality = client.find(inspector, name='quality')
    steps = history_steps(client)
    client.listen()
    client.do(quality, 'Remove override')
    client.until(lambda: client.text(quality) == 'Medium', 3)
    checks.expect('Remove override on quality: text', client.text(quality), 'Medium')
    checks.truth('Remove override on quality: described not overridden', 'not overridden' in quality.description,
                 repr(quality.description))
    checks.truth('Remove override on quality: no such action left', 'Remove override' not in client.actions(quality))
    checks.truth('Remove override on quality: description change heard',
                 heard(client, 'object:property-change:accessible-description', 'quality'))
    checks.expect('Remove override on quality: one history step', history_steps(client) - steps, 1)

    # Collapse and expand a group header: the state changes are heard.
    material = client.find(inspector, name='material')
    client.listen()
    client.do(material, 'Collapse')
    client.until(lambda: heard(client, 'object:state-changed:expanded', 'material'), 3)
    checks.truth('Collapse on material: expanded state change heard',
                 [h.detail1 for h in heard(client, 'object:state-changed:expanded', 'material')] == [0],
                 repr(heard(client, 'object:state-changed')))
    checks.truth('Collapse on material: collapsed', client.has_state(material, client.pyatspi.STATE_COLLAPSED))
    client.listen()
    client.do(material, 'Expand')
    client.until(lambda: heard(client, 'object:state-changed:expanded', 'material'), 3)
    checks.truth('Expand on material: expanded state change heard',
                 [h.detail1 for h in heard(client, 'object:state-changed:expanded', 'material')] == [1],
                 repr(heard(client, 'object:state-changed')))


def tab_in(client, checks, inspector):
    # Tab from the Preview box into the inspector: the first row is heard last, nothing unnamed on the way.
    client.activate_window('Torvo Inspector')
    box = client.find(client.app, name='Preview', role='check box')
    box.queryComponent().grabFocus()
    client.pump(0.3)
    client.listen()
    client.keys('Tab')
    client.until(lambda: focus_names(client)[-1:] == ['enabled'], 2)
    checks.expect('Tab into the inspector: the first row is heard last', focus_names(client)[-1:], ['enabled'])
    checks.expect('Tab into the inspector: nothing unnamed is heard', [n for n in focus_names(client) if not n], [])


def keys(client, checks, inspector):
    client.activate_window('Torvo Inspector')
    enabled = client.find(inspector, name='enabled')
    enabled.queryComponent().grabFocus()
    client.pump(0.3)
    # Space twice: both toggles heard, and the focus stays on the row.
    client.listen()
    client.keys('space')
    client.until(lambda: len(heard(client, 'object:state-changed:checked', 'enabled')) >= 1, 2)
    client.keys('space')
    client.until(lambda: len(heard(client, 'object:state-changed:checked', 'enabled')) >= 2, 2)
    checks.expect('Space twice on enabled: toggles heard', len(heard(client, 'object:state-changed:checked', 'enabled')), 2)
    checks.expect('Space twice on enabled: no focus event elsewhere', focus_names(client), [])
    # Up onto the header: its name is heard.
    client.listen()
    client.keys('Up')
    client.until(lambda: focus_names(client), 2)
    checks.expect('Up from enabled: focus heard', focus_names(client)[-1:], ['Mixer'])
    client.listen()
    client.keys('Down')
    client.until(lambda: focus_names(client), 2)
    checks.expect('Down from the header: focus heard', focus_names(client)[-1:], ['enabled'])
    # A step of a number with the keyboard: the new value is heard.
    client.keys('Down')
    client.until(lambda: focus_names(client)[-1:] == ['gain'], 2)
    client.listen()
    client.keys('Return', 'Up', 'Return')
    client.until(lambda: heard(client, 'object:property-change:accessible-value', 'gain'), 2)
    checks.truth('Enter, Up, Enter on gain: value change heard',
                 heard(client, 'object:property-change:accessible-value', 'gain'), repr(client.heard))
    checks.truth('Enter, Up, Enter on gain: the focus ends on gain', focus_names(client)[-1:] == ['gain'],
                 repr(focus_names(client)))
    # Undo with the keyboard: the old value is heard, the focus stays.
    client.listen()
    client.keys('ctrl+z')
    client.until(lambda: heard(client, 'object:text-changed:insert', 'gain'), 2)
    checks.truth('Ctrl+Z on gain: text change heard', heard(client, 'object:text-changed:insert', 'gain'))
    checks.expect('Ctrl+Z on gain: no focus event', focus_names(client), [])


def refill(client, checks, inspector):
    # Filtering refills the inspector: its children changing is heard once, not a name change per row.
    field = client.find(client.app, name='Filter ports')
    if not checks.truth('the filter field is named "Filter ports"', field is not None):
        return
    client.listen()
    field.queryEditableText().setTextContents('gain')
    client.until(lambda: heard(client, 'object:children-changed', 'Inspector'), 3)
    checks.truth('a refill: children change of the inspector heard', heard(client, 'object:children-changed', 'Inspector'),
                 repr(client.heard[:5]))
    checks.expect('a refill: no name change per row', len(heard(client, 'object:property-change:accessible-name')), 0)
    checks.truth('a refill: the filtered row is there', client.find(inspector, name='gain') is not None)
    checks.truth('a refill: the others are gone', client.find(inspector, name='voices') is None)
    field.queryEditableText().setTextContents('')
    client.until(lambda: client.find(inspector, name='voices'), 3)


def preview(client, checks, inspector):
    # Preview: every row is read-only, says so, and offers no action that would do nothing.
    box = client.find(client.app, name='Preview', role='check box')
    if not checks.truth('the Preview box is there', box is not None):
        return
    client.do(box, client.actions(box)[0])
    client.until(lambda: 'read-only' in client.find(inspector, name='gain').description, 3)
    for name in ('gain', 'quality', 'enabled', 'preset'):
        row = client.find(inspector, name=name)
        checks.truth('preview %s: described read-only' % name, 'read-only' in row.description, repr(row.description))
        checks.truth('preview %s: state read only' % name, client.has_state(row, client.pyatspi.STATE_READ_ONLY))
        checks.truth('preview %s: not editable' % name, not client.has_state(row, client.pyatspi.STATE_EDITABLE))
        checks.expect('preview %s: actions' % name, [a for a in client.actions(row) if a != 'SetFocus'], [])
    client.do(box, client.actions(box)[0])
    client.until(lambda: 'read-only' not in client.find(inspector, name='gain').description, 3)


def pick(client, checks, inspector):
    # A pick by accessible actions alone: ShowMenu, then an item's action.
    quality = client.find(inspector, name='quality')
    before = client.text(quality)
    steps = history_steps(client)
    client.listen()
    client.do(quality, 'ShowMenu')
    client.until(lambda: focus_names(client)[-1:] == [before], 3)
    checks.expect('ShowMenu on quality: the current choice is heard', focus_names(client)[-1:], [before])
    popup = client.until(lambda: client.find(client.app, name='quality', role='list'), 2)
    if not checks.truth('ShowMenu on quality: its list is there', popup is not None):
        return
    low = client.find(popup, name='Low')
    client.listen()
    client.do(low, client.actions(low)[0])
    client.until(lambda: client.text(quality) == 'Low', 3)
    client.until(lambda: focus_names(client)[-1:] == ['quality'], 2)
    checks.expect('the item action on Low: picked', client.text(quality), 'Low')
    checks.expect('the item action on Low: one history step', history_steps(client) - steps, 1)

    checks.expect('the item action on Low: the focus is back on the row', focus_names(client)[-1:], ['quality'])
    checks.truth('the item action on Low: the list closed',
                 client.until(lambda: client.find(client.app, name='quality', role='list') is None, 2))


def dictionary(client, checks):
    # The dictionary picker of a set-data node: opening it and filtering it are heard.
    client.activate_window('Torvo Inspector')
    inspector = client.find(client.app, name='Inspector')
    entry = client.until(lambda: client.find(inspector, name='entry'), 3)
    if os.environ.get('TORVO_ATSPI_DUMP'):
        dump(client, inspector)
    if not checks.truth('the dictionary picker is shown', entry is not None):
        return
    checks.expect('the dictionary picker: text', client.text(entry), 'Tempo')
    client.listen()
    client.do(entry, 'ShowMenu')
    client.until(lambda: focus_names(client)[-1:] == ['Tempo'], 3)
    checks.expect('ShowMenu on the dictionary picker: the current entry is heard', focus_names(client)[-1:], ['Tempo'])
    client.listen()
    client.type_text('res')
    client.until(lambda: focus_names(client)[-1:] == ['Resonance'], 3)
    checks.expect('typing "res" in its filter: the highlighted entry is heard', focus_names(client)[-1:], ['Resonance'])
    client.keys('Escape')
    client.until(lambda: focus_names(client)[-1:] == ['entry'], 2)
    checks.expect('Escape: nothing picked', client.text(entry), 'Tempo')
    checks.expect('Escape: the focus is back on the picker', focus_names(client)[-1:], ['entry'])


# A node of many ports, big enough that a view makes its rows as they come
# near what is seen; while a client listens, every row is made.
BIG_PORTS = 300


def big_graph(work):
    """Writes a graph of node "Big" (number ports p0..p299, port i holding i + 0.5) and returns its path."""
    ports = ','.join('{"direction":"input","name":"p%d","type":"float","value":%d.5}' % (i, i)
                     for i in range(BIG_PORTS))
    text = ('{"format":"torvo-graph","version":1,"libraries":[{"name":"L","types":[],"compounds":[{'
            '"id":"22222222-0000-4000-8000-000000000001","name":"Main","nodes":[{"name":"Big","ports":[%s]}]}],'
            '"values":[]}]}' % ports)
    path = os.path.join(work, 'big.json')
    with open(path, 'w') as f:
        f.write(text)
    return path


def big_node(client, checks):
    inspector = client.find(client.app, name='Inspector')
    if not checks.truth('big node: the inspector is there', inspector is not None):
        return
    if os.environ.get('TORVO_ATSPI_DUMP'):
        dump(client, inspector)
    # Every row is among the view's accessible children, in order.
    names = []

    def collect(obj, depth):
        for child in client.children(obj):
            if child.name.startswith('p') and child.name[1:].isdigit():
                names.append(child.name)
            elif depth < 3:
                collect(child, depth + 1)
    collect(inspector, 0)
    checks.expect('big node: a row for every port', len(names), BIG_PORTS)
    checks.truth('big node: the rows in the order of the ports', names == ['p%d' % i for i in range(BIG_PORTS)],
                 ' '.join(names[:3] + ['...'] + names[-3:]))
    last = client.find(inspector, name='p%d' % (BIG_PORTS - 1))
    if not checks.truth('big node: the last row is reached by name', last is not None):
        return
    value = client.value(last)
    checks.expect('big node: the last row reports its value', value[0] if value else None, BIG_PORTS - 1 + 0.5)
    steps = history_steps(client)
    last.queryEditableText().setTextContents('7.25')
    client.until(lambda: client.text(last) == '7.25', 3)
    checks.expect('big node: a value set on the last row: text', client.text(last), '7.25')
    checks.expect('big node: a value set on the last row: one history step', history_steps(client) - steps, 1)
    # A refill makes the row again from the graph: the value is there.
    field = client.find(client.app, name='Filter ports')
    if not checks.truth('big node: the filter field is there', field is not None):
        return
    field.queryEditableText().setTextContents('p%d' % (BIG_PORTS - 1))
    again = client.until(lambda: client.find(inspector, name='p%d' % (BIG_PORTS - 2)) is None and
                         client.find(inspector, name='p%d' % (BIG_PORTS - 1)), 3)
    checks.expect('big node: after a refill the graph holds the value', client.text(again) if again else None, '7.25')


# The item each host shows, what is checked on it, and the graph it is
# shown from (the sample when none is given).
HOSTS = [
    ('Scene/Mixer', mixer),
    ('Scene/Write tempo', dictionary),
    ('Reverb/Delay line', read_only_asset),
    ('Scene', compound),
    ('values/Default material', data_value),
    ('Main/Big', big_node, big_graph),
]
