/*
 * A host of Corvane32.dll for Microsoft's toolchain: linked against the import library in
 * Microsoft's format, lib/Corvane32.lib, with nothing else but kernel32 (no C runtime, its
 * own entry point). It calls the exports through the import library, the decorated
 * ?spSetReflectanceMode@@YAHXZ too; otherwise it does what dynamic_host does.
 *
 * With Visual Studio's x86 tools, from the kit's folder:
 *   cl /nologo /c /TP /GS- /Iinclude examples\msvc_host.c
 *   link /nologo /entry:HostMain /subsystem:console /nodefaultlib msvc_host.obj lib\Corvane32.lib kernel32.lib
 * or with clang and lld-link:
 *   clang --target=i686-pc-windows-msvc -c -Iinclude examples/msvc_host.c
 *   lld-link /entry:HostMain /subsystem:console /nodefaultlib msvc_host.o lib/Corvane32.lib kernel32.lib
 * (/TP: Microsoft's C cannot name the decorated export, its C++ can.)
 */
#include "Corvane32.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The few kernel32 functions it needs, declared here so that it needs no SDK header. */
__declspec(dllimport) void* __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, unsigned long size,
                                              unsigned long* written, void* overlapped);
__declspec(dllimport) int __stdcall ReadFile(void* file, void* data, unsigned long size,
                                             unsigned long* read, void* overlapped);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);

/* Microsoft's compilers refer to this symbol from every program that uses floating point;
   the C runtime defines it, and this program has none. */
int _fltused = 0;
#ifdef __cplusplus
}
#endif

#define STD_INPUT ((unsigned long)-10)
#define STD_OUTPUT ((unsigned long)-11)

static void Write(const char* text)
{
    unsigned long length = 0, written;
    while (text[length] != '\0')
        ++length;
    WriteFile(GetStdHandle(STD_OUTPUT), text, length, &written, 0);
}

/* A number with at least `width` characters, right-aligned. */
static void WriteNumber(long value, int width)
{
    char digits[16];
    int at = (int)sizeof digits - 1, negative = value < 0;
    unsigned long magnitude = negative ? 0ul - (unsigned long)value : (unsigned long)value;
    digits[at] = '\0';
    do {
        digits[--at] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        digits[--at] = '-';
    /* Space by space: a loop filling the buffer would be compiled into a call of memset,
       which belongs to the C runtime. */
    for (width -= (int)sizeof digits - 1 - at; width > 0; --width)
        Write(" ");
    Write(digits + at);
}

/* A fraction 0..1 with four decimals, as printf's %.4f. */
static void WriteFraction(float value)
{
    long tenThousandths = (long)(value * 10000.0f + 0.5f);
    char text[8];
    int i;
    WriteNumber(tenThousandths / 10000, 1);
    text[0] = '.';
    for (i = 4; i >= 1; --i) {
        text[i] = (char)('0' + tenThousandths % 10);
        tenThousandths /= 10;
    }
    text[5] = '\0';
    Write(text);
}

static void WriteLine(const char* label, const char* value)
{
    Write(label);
    Write(value);
    Write("\n");
}

/* The operator puts the tile on the port and answers; without an answer nothing calibrates,
   since a step on whatever lies on the port would calibrate the instrument wrongly. */
static int OperatorPlaced(const char* tile)
{
    char c = '\0';
    unsigned long read = 0;
    Write("Put the ");
    Write(tile);
    Write(" on the measuring port, then press Enter: ");
    /* One line, character by character: the input may be a file holding every answer. */
    while (ReadFile(GetStdHandle(STD_INPUT), &c, 1, &read, 0) && read == 1 && c != '\n')
        continue;
    if (c != '\n') {
        Write("\nno answer: not calibrated\n");
        return 0;
    }
    Write("\n");
    return 1;
}

static int Calibrate(void)
{
    int calibrated;
    if (!OperatorPlaced("black calibration tile") || spSilentBlackCalibration() != 1)
        return 0;
    if (!OperatorPlaced("white calibration tile") || spSilentWhiteCalibration() == 0)
        return 0;
    calibrated = spIsCalibrated() == 1;
    WriteLine("calibrated     ", calibrated ? "yes" : "no");
    return calibrated;
}

static int MeasureAndPrint(void)
{
    float spectrum[CORVANE_SPECTRUM_POINTS];
    SpecDescr descr;
    int i;
    spGetSpecDescr(&descr);
    if (descr.points != CORVANE_SPECTRUM_POINTS || spMeasure(0, spectrum) != 1)
        return 0;
    Write("spectrum       ");
    WriteNumber(descr.points, 1);
    Write(" values, reflectance as fractions\n");
    for (i = 0; i < descr.points; ++i) {
        WriteNumber(descr.firstWavelength + i * descr.interval, 4);
        Write(" nm  ");
        WriteFraction(spectrum[i]);
        Write("\n");
    }
    return 1;
}

#ifdef __cplusplus
extern "C"
#endif
void __cdecl HostMain(void)
{
    char port[CORVANE_PORT_SIZE], serial[CORVANE_SERIAL_NUMBER_SIZE], model[CORVANE_MODEL_SIZE];
    char firmware[CORVANE_FIRMWARE_SIZE], maker[CORVANE_MAKER_SIZE], geometry[CORVANE_GEOMETRY_SIZE];
    SpectroParams params;
    SpecDescr descr;
    int ok;
    port[0] = '\0';
    if (spInitialize(port, serial, model, firmware, &params, &descr) != 1) {
        Write("spInitialize failed: no instrument answered (the driver's message says why)\n");
        spClose();
        ExitProcess(1);
    }
    spGetManufacture(maker);
    spGetSerialNumber(serial);
    spGetGeometry(geometry);
    WriteLine("port           ", port);
    WriteLine("maker          ", maker);
    WriteLine("model          ", model);
    WriteLine("serial number  ", serial);
    WriteLine("geometry       ", geometry);
    /* Through the import library under its decorated name. */
    ok = spSetReflectanceMode() == 1;
    WriteLine("mode           ", ok ? "reflectance" : "not changed");
    ok = ok && Calibrate() && MeasureAndPrint();
    spClose();
    WriteLine(ok ? "closed" : "closed after a failure", "");
    ExitProcess(ok ? 0 : 1);
}
