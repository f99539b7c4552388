"""What a listener must hear from the inspector: the table of row kinds, actions and keys."""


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
    dump(client, inspector)
