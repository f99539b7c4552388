"""What a listener must hear from the inspector: the table of row kinds, actions and keys."""

# Every row kind of the sample's Mixer node: what a client reads of it.
# (name, role, text or None, number or None, words the description holds, states held, states not held)
ROWS = [
    ('Mixer', 'table cell', None, None, ['expanded'], ['expandable', 'expanded'], []),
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
    ('channel', 'label', '2', 2.0, ['int32', 'locked'], ['read only'], ['editable']),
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


def run_all(client, checks):
    inspector = client.find(client.app, name='Inspector')
    if not checks.truth('the inspector view is named "Inspector"', inspector is not None):
        inspector = client.find(client.app, role='panel')
    read_rows(client, checks, inspector)
    import os
    if os.environ.get('TORVO_ATSPI_DUMP'):
        dump(client, client.app)
