"""Property data shared by the inspector rows of several modules."""


def percent(low, high, step, decimals=0):
    """A part of a whole, kept as such and shown and typed in per cent."""
    return [("MinValue", low), ("MaxValue", high), ("Increment", step), ("Precision", decimals), ("Scale", 100),
            ("FormatMsk", "%%.%df@" % decimals)]
