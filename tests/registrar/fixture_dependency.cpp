// What a fixture control needs from another library.
extern "C" __attribute__((visibility("default"))) int glyphfeedFixtureElsewhere(void) { return 0; }
