// The one source of the precompiled header that the tests of a folder share.
