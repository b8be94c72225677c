// A communication library that lacks most of its functions, for the test that the driver
// refuses such a library before calling through it.
extern "C" __stdcall int init(const char*, const char*)
{
    return 0;
}
