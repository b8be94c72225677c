/*
 * A minimal host of Corvane32.dll that links the driver's import library (lib/libCorvane32.a
 * with MinGW, lib/Corvane32.lib with Microsoft's linker)
 * and calls the exports as ordinary functions: it opens the instrument, shows who it is,
 * calibrates it without the driver's dialogs (asking the operator on the console for each
 * tile), measures once, prints the spectrum and closes.
 *
 * Windows loads Corvane32.dll when this program starts, so the program does not start at
 * all unless the DLL is beside it or on the PATH; the driver then loads KVXCommunication.dll
 * the same way. Without an instrument, start the simulated one first
 * (simulator/corvane-simctl.exe start).
 */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "Corvane32.h"

static void ShowIdentity(const char* port)
{
    /* Each getter writes at most 26 bytes; 128 leave room to spare. */
    char text[128];
    printf("port           %s\n", port);
    spGetManufacture(text);
    printf("maker          %s\n", text);
    spGetModel(text);
    printf("model          %s\n", text);
    spGetSerialNumber(text);
    printf("serial number  %s\n", text);
    spGetFirmwareVersion(text);
    printf("firmware       %s\n", text);
    spGetGeometry(text);
    printf("geometry       %s\n", text);
}

/* Each step measures whatever lies on the port: the operator puts the tile there first, and
   says so. Without an answer (the end of the input) nothing is calibrated, since a step on
   the wrong tile would calibrate the instrument wrongly. */
static int OperatorPlaced(const char* tile)
{
    char answer[64];
    printf("Put the %s on the measuring port, then press Enter: ", tile);
    fflush(stdout);
    if (!fgets(answer, sizeof answer, stdin)) {
        printf("\nno answer: not calibrated\n");
        return 0;
    }
    printf("\n");
    return 1;
}

/* Black step first, then white: the white step stamps the calibration time. */
static int Calibrate(void)
{
    int calibrated;
    if (!OperatorPlaced("black calibration tile"))
        return 0;
    if (spSilentBlackCalibration() != 1) {
        fprintf(stderr, "the black calibration step failed\n");
        return 0;
    }
    if (!OperatorPlaced("white calibration tile"))
        return 0;
    if (spSilentWhiteCalibration() == 0) {
        fprintf(stderr, "the white calibration step failed\n");
        return 0;
    }
    calibrated = spIsCalibrated() == 1;
    printf("calibrated     %s\n", calibrated ? "yes" : "no");
    return calibrated;
}

/* A console host has no window: NULL leaves the driver's message boxes without owner. */
static int MeasureAndPrint(const SpecDescr* descr)
{
    int i;
    float* spectrum = descr->points > 0 ? (float*)calloc((size_t)descr->points, sizeof(float)) : NULL;
    if (!spectrum || spMeasure(NULL, spectrum) != 1) {
        fprintf(stderr, "the measurement failed\n");
        free(spectrum);
        return 0;
    }
    printf("spectrum       %d values, reflectance as fractions\n", (int)descr->points);
    for (i = 0; i < descr->points; ++i)
        printf("%4d nm  %.4f\n", (int)(descr->firstWavelength + i * descr->interval), spectrum[i]);
    free(spectrum);
    return 1;
}

int main(void)
{
    char port[128] = "", serial[128] = "", model[128] = "", firmware[128] = "";
    SpectroParams params;
    SpecDescr descr;
    int ok;
    /* The port buffer must hold 128 bytes: the driver writes the port it used into it. */
    if (spInitialize(port, serial, model, firmware, &params, &descr) != 1) {
        fprintf(stderr, "spInitialize failed: no instrument answered (the driver's message says why)\n");
        spClose();   /* a failed open is closed too, or the next spInitialize returns -1 */
        return 1;
    }
    ShowIdentity(port);
    ok = 1;
#ifdef CORVANE_SET_REFLECTANCE_MODE_IMPORT
    /* Where the compiler can name the decorated export (clang), it comes through the import
       library as well; GCC binds it with GetProcAddress, as dynamic_host does. */
    ok = spSetReflectanceMode() == 1;
    printf("mode           %s\n", ok ? "reflectance" : "not changed");
#endif
    ok = ok && Calibrate() && MeasureAndPrint(&descr);
    spClose();
    printf("%s\n", ok ? "closed" : "closed after a failure");
    return ok ? 0 : 1;
}
