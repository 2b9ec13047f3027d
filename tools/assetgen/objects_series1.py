"""Things drawn only in the second series' places; same contract as objects.py (each kind
draws itself inside its own rectangle, x, y, w, h with y counted down from the top edge)."""


def _kinds():
    return {name: fn for name, fn in globals().items() if callable(fn) and not name.startswith("_")}


KINDS = _kinds()
