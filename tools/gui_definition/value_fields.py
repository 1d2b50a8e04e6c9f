"""Property data shared by the inspector rows of several modules."""


def percent(low, high, step, decimals=0):
    """A part of a whole, kept as such and shown and typed in per cent."""
    return [("MinValue", low), ("MaxValue", high), ("Increment", step), ("Precision", decimals), ("Scale", 100),
            ("FormatMsk", "%%.%df@" % decimals)]


def with_unit(low, high, step, decimals, unit):
    """A number shown and typed with its unit after it, kept as shown: "%" for
    a number kept in per cent, else a unit such as "px"."""
    mask = "%%.%df@" % decimals if unit == "%" else "%%.%df %s" % (decimals, unit)
    return [("MinValue", low), ("MaxValue", high), ("Increment", step), ("Precision", decimals),
            ("FormatMsk", mask)]
