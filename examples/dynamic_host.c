/*
 * A minimal host of Corvane32.dll that binds the driver at run time, with LoadLibrary and
 * GetProcAddress, as most colour applications do: it opens the instrument, shows who it is,
 * calibrates it without the driver's dialogs (asking the operator on the console for each
 * tile), measures once, prints the spectrum and closes.
 *
 * Corvane32.dll and KVXCommunication.dll must be found by the DLL search: beside this
 * program or on the PATH. Without an instrument, start the simulated one first
 * (simulator/corvane-simctl.exe start).
 */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "Corvane32.h"

/* The exports this host uses, bound by name; the header gives their pointer types. */
static struct {
    CORVANE_FN_spInitialize spInitialize;
    CORVANE_FN_spClose spClose;
    CORVANE_FN_spGetManufacture spGetManufacture;
    CORVANE_FN_spGetModel spGetModel;
    CORVANE_FN_spGetSerialNumber spGetSerialNumber;
    CORVANE_FN_spGetFirmwareVersion spGetFirmwareVersion;
    CORVANE_FN_spGetGeometry spGetGeometry;
    CORVANE_FN_spSilentBlackCalibration spSilentBlackCalibration;
    CORVANE_FN_spSilentWhiteCalibration spSilentWhiteCalibration;
    CORVANE_FN_spIsCalibrated spIsCalibrated;
    CORVANE_FN_spMeasure spMeasure;
} sp;

static int Missing(const char* name)
{
    fprintf(stderr, "Corvane32.dll has no export '%s'\n", name);
    return 0;
}

/* GetProcAddress's result goes through the generic function pointer type, which converts to
   any other without a warning. */
#define BIND(driver, name) \
    ((sp.name = (CORVANE_FN_##name)(void (*)(void))GetProcAddress(driver, #name)) != NULL || Missing(#name))

static int BindAll(HMODULE driver)
{
    int ok = 1;
    ok &= BIND(driver, spInitialize);
    ok &= BIND(driver, spClose);
    ok &= BIND(driver, spGetManufacture);
    ok &= BIND(driver, spGetModel);
    ok &= BIND(driver, spGetSerialNumber);
    ok &= BIND(driver, spGetFirmwareVersion);
    ok &= BIND(driver, spGetGeometry);
    ok &= BIND(driver, spSilentBlackCalibration);
    ok &= BIND(driver, spSilentWhiteCalibration);
    ok &= BIND(driver, spIsCalibrated);
    ok &= BIND(driver, spMeasure);
    return ok;
}

static void ShowIdentity(const char* port)
{
    /* Each getter writes at most 26 bytes; 128 leave room to spare. */
    char text[128];
    printf("port           %s\n", port);
    sp.spGetManufacture(text);
    printf("maker          %s\n", text);
    sp.spGetModel(text);
    printf("model          %s\n", text);
    sp.spGetSerialNumber(text);
    printf("serial number  %s\n", text);
    sp.spGetFirmwareVersion(text);
    printf("firmware       %s\n", text);
    sp.spGetGeometry(text);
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
    if (sp.spSilentBlackCalibration() != 1) {
        fprintf(stderr, "the black calibration step failed\n");
        return 0;
    }
    if (!OperatorPlaced("white calibration tile"))
        return 0;
    if (sp.spSilentWhiteCalibration() == 0) {
        fprintf(stderr, "the white calibration step failed\n");
        return 0;
    }
    calibrated = sp.spIsCalibrated() == 1;
    printf("calibrated     %s\n", calibrated ? "yes" : "no");
    return calibrated;
}

/* A console host has no window: NULL leaves the driver's message boxes without owner. */
static int MeasureAndPrint(const SpecDescr* descr)
{
    int i;
    float* spectrum = descr->points > 0 ? (float*)calloc((size_t)descr->points, sizeof(float)) : NULL;
    if (!spectrum || sp.spMeasure(NULL, spectrum) != 1) {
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
    HMODULE driver = LoadLibraryA("Corvane32.dll");
    if (!driver) {
        fprintf(stderr, "Corvane32.dll could not be loaded (error %lu): put it and KVXCommunication.dll "
                        "beside this program or on the PATH\n", (unsigned long)GetLastError());
        return 1;
    }
    if (!BindAll(driver)) {
        FreeLibrary(driver);
        return 1;
    }
    /* The port buffer must hold 128 bytes: the driver writes the port it used into it. */
    if (sp.spInitialize(port, serial, model, firmware, &params, &descr) != 1) {
        fprintf(stderr, "spInitialize failed: no instrument answered (the driver's message says why)\n");
        sp.spClose();   /* a failed open is closed too, or the next spInitialize returns -1 */
        FreeLibrary(driver);
        return 1;
    }
    ShowIdentity(port);
    ok = Calibrate() && MeasureAndPrint(&descr);
    sp.spClose();
    FreeLibrary(driver);
    printf("%s\n", ok ? "closed" : "closed after a failure");
    return ok ? 0 : 1;
}
