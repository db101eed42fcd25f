// A shared library that is not a plug-in: it has no entry points.
extern "C" __attribute__((visibility("default"))) int core_test_no_entry() {
    return 7;
}
