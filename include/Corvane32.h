/*
 * Corvane32.dll — instrument driver for the KVX-Velmont Corvane spectrophotometer.
 *
 * Header for host applications. Every export is a plain C function with the cdecl
 * calling convention, exported under its plain name; the two exceptions are described at
 * the end: spSetReflectanceMode, exported under its decorated name, and the dialog
 * procedures. Texts are 8-bit in the host's ANSI code page and zero-terminated.
 * Results are 1 for success and 0 for failure unless a comment says otherwise.
 *
 * Hosts usually bind the exports at run time with LoadLibrary/GetProcAddress; the
 * CORVANE_FN_<name> typedefs below give the pointer types. A host that names its pointers
 * after the exports (CORVANE_FN_spInitialize spInitialize;) defines CORVANE_NO_PROTOTYPES
 * before including this header, so that the header declares no functions of those names.
 *
 * C89 to C11 and C++98 to C++20, with MinGW, Microsoft's compiler or clang.
 */
#ifndef CORVANE32_H
#define CORVANE32_H

#if defined(_WIN32) && !(defined(_M_IX86) || defined(__i386__) || defined(_M_X64) || defined(__x86_64__))
#error "Corvane32.dll is built for x86 hosts only: build the host for 32-bit x86 (Win32, i686) or x86-64 (x64)"
#endif

#include <stdint.h>

/* The sizes of the buffers a host passes (bytes for texts, floats for spectra). */
#define CORVANE_PORT_SIZE 128           /* spInitialize's port, in and out */
#define CORVANE_MAKER_SIZE 25           /* spGetManufacture */
#define CORVANE_MODEL_SIZE 25           /* spGetModel, spInitialize's nameOut */
#define CORVANE_SERIAL_NUMBER_SIZE 26   /* spGetSerialNumber, spInitialize's serialOut */
#define CORVANE_FIRMWARE_SIZE 8         /* spGetFirmwareVersion, spInitialize's firmwareOut */
#define CORVANE_GEOMETRY_SIZE 23        /* spGetGeometry */
#define CORVANE_SPECTRUM_POINTS 31      /* spMeasure: 400 to 700 nm by 10 nm */
#define CORVANE_GLOSS_BUFFER_POINTS 148 /* spGlossMeasure's two outputs, spGetGreenReflectance */

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)
/* Host parameter record: 38 bytes, byte-exact. */
typedef struct SpectroParams {
    int16_t geometryCode;      /*  0: -4500 = 45/0, -9008 = d/8 */
    char    serialNumber[26];  /*  2: zero-terminated */
    uint8_t reserved[3];       /* 28: passed through unchanged (0x71, 0x00, 0xE7) */
    char    specularCode;      /* 31: 'E' excluded, 'I' included */
    char    apertureCode;      /* 32 */
    char    apertureCode2;     /* 33: second copy */
    uint8_t uvPercent;         /* 34: 100 = UV included, 0 = excluded */
    uint8_t cutOffCode;        /* 35 */
    uint8_t energyCode;        /* 36 */
    char    modeChar;          /* 37: 'R', passed through unchanged */
} SpectroParams;
#pragma pack(pop)

/* Spectral description: number of values, first wavelength (nm), interval (nm). */
typedef struct SpecDescr {
    int32_t points;
    int32_t firstWavelength;
    int32_t interval;
} SpecDescr;

/* The records' sizes, checked by every compiler: an array of negative size does not compile. */
typedef char corvane_spectroparams_is_38_bytes[sizeof(SpectroParams) == 38 ? 1 : -1];
typedef char corvane_specdescr_is_12_bytes[sizeof(SpecDescr) == 12 ? 1 : -1];

#ifndef CORVANE_API
#ifdef _WIN32
#define CORVANE_API __declspec(dllimport)
#else
#define CORVANE_API
#endif
#endif
#ifdef _WIN32
#define CORVANE_CALL __cdecl
#else
#define CORVANE_CALL
#endif

/*
 * Every export, as X(result type, name, parameter list). The declarations and the pointer
 * types CORVANE_FN_<name> below are made from this list, and a host may expand it into its
 * own binding table.
 */
#define CORVANE32_EXPORTS(X) \
    /* Driver lifetime and parameter record. */ \
    /* port: in/out, at least 128 bytes. Returns 1 connected, 0 failure, -1 already open. */ \
    X(int32_t, spInitialize, (char* port, char* serialOut, char* nameOut, char* firmwareOut, \
                              SpectroParams* paramsOut, SpecDescr* descrOut)) \
    X(int32_t, spClose, (void))                     /* always 1 */ \
    X(int32_t, spSetTheTargetWindow, (void* hwnd))  /* always 1 */ \
    X(int32_t, spSetLanguage, (void* hModule))      /* always 1 */ \
    X(void,    spGetSpecDescr, (SpecDescr* out)) \
    X(void,    spSetSpectroParams, (void))          /* an argument is ignored */ \
    X(void,    spGetSpectroParams, (SpectroParams* out)) \
    \
    /* Identity. Host buffers: maker 25 bytes, model 25, serial number 26, firmware 8, \
       geometry 23. */ \
    X(void,    spGetManufacture, (char* out)) \
    X(void,    spGetModel, (char* out)) \
    X(void,    spGetSerialNumber, (char* out)) \
    X(void,    spGetFirmwareVersion, (char* out)) \
    X(void,    spGetGeometry, (char* out))          /* "45/0", "d/8" or empty */ \
    X(char,    spGetMeasurementMode, (void))        /* 'R' or 'T' */ \
    \
    /* Measuring. spMeasure's out holds 31 floats (fractions 0..1, 400..700 nm); \
       spGlossMeasure's outputs hold 148 floats each, the gloss in glossOut[0]. hwnd owns \
       the failure messages. */ \
    X(int32_t, spMeasure, (void* hwnd, float* out)) \
    X(int32_t, spGlossMeasure, (void* hwnd, float* spectrumOut, float* glossOut)) \
    X(int32_t, spGlossComputing, (int32_t a, int32_t b, float* in, float* out)) \
    X(int16_t, spGetEnergy, (void))                 /* always 1 */ \
    X(int32_t, spIsGlossModeAvailable, (void)) \
    X(int32_t, spIsGlossSet, (void)) \
    X(int32_t, spSetGlossMode, (void)) \
    \
    /* Optical settings as the parameter record reports them. */ \
    X(int16_t, spGetSpot, (void))                   /* 'X', 'L' or 'M' */ \
    X(int16_t, spGetSpecular, (void))               /* 'E', 'I' or ' ' */ \
    X(int16_t, spGetUVFilter, (void))               /* 100 included, 0 excluded */ \
    X(int16_t, spGetCutOff, (void))                 /* the UV mode */ \
    \
    /* Changing the optical settings. The setters that take hwnd open an option dialog owned \
       by it. A change that a calibration does not survive marks it needed; the new \
       settings are written to the settings file. spSetReflectanceMode is exported under its \
       decorated name only: see below. */ \
    X(int16_t, spSetSpot, (void* hwnd))             /* 'X', 'L', 'M'; '0' undefined */ \
    X(int16_t, spSetSpecular, (void* hwnd))         /* the specular mode after: 0 excl., 1 incl. */ \
    X(int32_t, spSetSpecularExcluded, (void)) \
    X(int32_t, spSetSpecularIncluded, (void)) \
    X(int16_t, spSetUVFilter, (void* hwnd))         /* after: 100 UV included, 0 excluded */ \
    X(int32_t, spSetUVExcluded, (void)) \
    X(int32_t, spSetUVIncluded, (void)) \
    X(int32_t, spSetUVCalibrator, (void))           /* always 0: no UV calibrator */ \
    X(int16_t, spSetCutOff, (void* hwnd))           /* before: 100 UV included, 0 excluded */ \
    X(int32_t, spSetCutOffFilterFL40, (void))       /* the UV-excluding filter */ \
    X(int32_t, spSetCutOffFilterFL42, (void))       /* always 0: not available */ \
    X(int32_t, spSetCutOffFilterFL46, (void))       /* always 0: not available */ \
    X(int32_t, spIsTransSet, (void))                /* 1 in a transmission mode */ \
    X(int32_t, spIsTransmittanceCapable, (void))    /* always 1 */ \
    X(int32_t, spSetTransmittanceMode, (void))      /* always 1; leaves reflectance, specular excl. */ \
    /* Each non-null output: a = 1 on a d/8 instrument, b = 1, c..f = 0. Always 1. */ \
    X(int32_t, spInstrumentControls, (int32_t* a, int32_t* b, int32_t* c, int32_t* d, \
                                      int32_t* e, int32_t* f)) \
    X(int32_t, spSetFlashControlNumberOfFlashes, (void))  /* always 1: one flash */ \
    X(int32_t, spGetFlashControlNumberOfFlashes, (int32_t* out))  /* always 1; *out = 1 */ \
    \
    /* Calibration. spCalibration opens the calibration dialog owned by hwnd, in which the \
       operator sets the conditions and calibrates with the tile prompts; spSilentCalibration \
       runs the prompts and steps directly. Both return 1 when the instrument is calibrated \
       afterwards, 0 when it is not (cancelled or failed). */ \
    X(int32_t, spCalibration, (void* hwnd)) \
    X(int32_t, spSilentCalibration, (void* hwnd)) \
    X(int32_t, spIsBlackCalibrationFirst, (void)) \
    X(int32_t, spIsBlackCalibrationNeeded, (void)) \
    X(int32_t, spSilentBlackCalibration, (void)) \
    X(int32_t, spSilentWhiteCalibration, (void))    /* non-zero success */ \
    X(int32_t, spIsCalibrated, (void)) \
    X(int32_t, spSetCalibrationInterval, (int32_t* hours)) \
    X(int32_t, spSetCalibrationIntervalInFile, (int32_t* hours)) \
    X(int32_t, spGetCalibrationInterval, (int32_t* hoursOut)) \
    X(int32_t, spGetCalibrationTimeLeft, (int32_t* hoursOut, int32_t* minutesOut, \
                                          int32_t* secondsOut)) \
    X(void,    spSetGreenOption, (int32_t value)) \
    X(int32_t, spGetGreenReflectance, (int32_t ignored, float* out))  /* 0 = delivered */ \
    X(void,    spGreenTileFail, (int32_t failed)) \
    X(int32_t, spGreenTile, (void* hwnd)) \
    X(int32_t, spGreenTileSilent, (void* hwnd))

#ifndef CORVANE_NO_PROTOTYPES
#define CORVANE_DECLARE_EXPORT(result, name, parameters) \
    CORVANE_API result CORVANE_CALL name parameters;
CORVANE32_EXPORTS(CORVANE_DECLARE_EXPORT)
#undef CORVANE_DECLARE_EXPORT
#endif

#define CORVANE_DECLARE_POINTER(result, name, parameters) \
    typedef result (CORVANE_CALL* CORVANE_FN_##name) parameters;
CORVANE32_EXPORTS(CORVANE_DECLARE_POINTER)
#undef CORVANE_DECLARE_POINTER

/*
 * spSetReflectanceMode: the measurement mode back to reflectance (1 done, 0 failed; the
 * calibration is needed afterwards when the mode changed). It is exported only under its
 * decorated name, so a host binds it by that name:
 *
 *   CORVANE_FN_spSetReflectanceMode setReflectanceMode = (CORVANE_FN_spSetReflectanceMode)
 *       GetProcAddress(dll, CORVANE_SET_REFLECTANCE_MODE_EXPORT);
 *
 * or, where the compiler can name the decorated symbol, through the import library: clang
 * (any target) and Microsoft's C++ declare it below and define
 * CORVANE_SET_REFLECTANCE_MODE_IMPORT. GCC's assembler cannot spell the name, and
 * Microsoft's C cannot declare it.
 */
#define CORVANE_SET_REFLECTANCE_MODE_EXPORT "?spSetReflectanceMode@@YAHXZ"
typedef int32_t (CORVANE_CALL* CORVANE_FN_spSetReflectanceMode)(void);

#ifndef CORVANE_NO_PROTOTYPES
#if defined(__clang__)
#define CORVANE_SET_REFLECTANCE_MODE_IMPORT 1
CORVANE_API int32_t CORVANE_CALL spSetReflectanceMode(void) __asm__("?spSetReflectanceMode@@YAHXZ");
#elif defined(_MSC_VER) && defined(__cplusplus)
/* Outside extern "C", Microsoft's C++ decorates the name as the DLL exports it. */
#define CORVANE_SET_REFLECTANCE_MODE_IMPORT 1
}
CORVANE_API int CORVANE_CALL spSetReflectanceMode(void);
extern "C" {
#endif
#endif

/*
 * The dialog procedures, exported under their plain names. They are Windows dialog
 * procedures (stdcall, window, message, two message parameters): a host that runs one of
 * the dialogs itself binds it with GetProcAddress and passes it to DialogBoxParam with the
 * driver's module and the dialog's id: the option dialogs (26024 UV, 26029 aperture, 26009
 * specular, 26008 cut-off), the calibration conditions (26016, procedure Calibration) and
 * the tile prompts (26006, 26007, 26001, 26004, 26101, procedure HowToKeepAnIdiotBusy,
 * result 1 Ready, 0 Cancel). The setters and spCalibration do all of that for it.
 */
#define CORVANE32_DIALOG_PROCEDURES(X) \
    X(DerezUv) \
    X(DerezSpot) \
    X(DerezGloss) \
    X(DerezCutoff) \
    X(Calibration) \
    X(HowToKeepAnIdiotBusy)

#ifdef _WIN32
#define CORVANE_DIALOG_CALL __stdcall
#else
#define CORVANE_DIALOG_CALL
#endif
/* Windows' DLGPROC itself, so that C++ passes a bound procedure to DialogBoxParam without a
   cast: after <windows.h> its own type, else the same type spelled out (HWND is a pointer to
   struct HWND__; INT_PTR, WPARAM and LPARAM are int, unsigned int and long in 32-bit Windows,
   and a 64-bit integer each, intptr_t and uintptr_t, in 64-bit Windows). */
#if defined(_WINDEF_) || defined(_WINDEF_H)
typedef DLGPROC CORVANE_FN_DialogProcedure;
#else
struct HWND__;
#ifdef _WIN64
typedef intptr_t (CORVANE_DIALOG_CALL* CORVANE_FN_DialogProcedure)(struct HWND__* hwnd, unsigned int message,
                                                                   uintptr_t wParam, intptr_t lParam);
#else
typedef int (CORVANE_DIALOG_CALL* CORVANE_FN_DialogProcedure)(struct HWND__* hwnd, unsigned int message,
                                                              unsigned int wParam, long lParam);
#endif
#endif

#ifdef __cplusplus
}
#endif

#endif /* CORVANE32_H */
