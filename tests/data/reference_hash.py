"""The hash by which the reference scripts beside the test data record decoded
pixels; tests/support/Fnv1a.h computes the same in the tests."""


def fnv1a(data):
    """64-bit FNV-1a of a byte string."""
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value
