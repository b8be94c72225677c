/*
 * Corvane32.dll — instrument driver for the KVX-Velmont Corvane spectrophotometer.
 *
 * Header for host applications. Every export is a plain C function with the cdecl
 * calling convention; dialog procedures are CALLBACK (stdcall). Texts are 8-bit in the
 * host's ANSI code page and zero-terminated. Results are 1 for success and 0 for failure
 * unless a comment says otherwise.
 *
 * Hosts usually bind the exports at run time with LoadLibrary/GetProcAddress; the
 * CORVANE_FN_* typedefs below give the pointer types.
 */
#ifndef CORVANE32_H
#define CORVANE32_H

#include <stdint.h>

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

#ifdef __cplusplus
static_assert(sizeof(SpectroParams) == 38, "SpectroParams is 38 bytes");
static_assert(sizeof(SpecDescr) == 12, "SpecDescr is three int32");
#else
typedef char corvane_spectroparams_is_38_bytes[sizeof(SpectroParams) == 38 ? 1 : -1];
typedef char corvane_specdescr_is_12_bytes[sizeof(SpecDescr) == 12 ? 1 : -1];
#endif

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

/* Driver lifetime and parameter record. */
/* port: in/out, at least 128 bytes. Returns 1 connected, 0 failure, -1 already open. */
CORVANE_API int32_t CORVANE_CALL spInitialize(char* port, char* serialOut, char* nameOut,
                                              char* firmwareOut, SpectroParams* paramsOut,
                                              SpecDescr* descrOut);
CORVANE_API int32_t CORVANE_CALL spClose(void);                      /* always 1 */
CORVANE_API int32_t CORVANE_CALL spSetTheTargetWindow(void* hwnd);   /* always 1 */
CORVANE_API int32_t CORVANE_CALL spSetLanguage(void* hModule);       /* always 1 */
CORVANE_API void    CORVANE_CALL spGetSpecDescr(SpecDescr* out);
CORVANE_API void    CORVANE_CALL spSetSpectroParams(void);           /* an argument is ignored */
CORVANE_API void    CORVANE_CALL spGetSpectroParams(SpectroParams* out);

/* Identity. Host buffers: maker 25 bytes, model 25, serial number 26, firmware 8, geometry 23. */
CORVANE_API void    CORVANE_CALL spGetManufacture(char* out);
CORVANE_API void    CORVANE_CALL spGetModel(char* out);
CORVANE_API void    CORVANE_CALL spGetSerialNumber(char* out);
CORVANE_API void    CORVANE_CALL spGetFirmwareVersion(char* out);
CORVANE_API void    CORVANE_CALL spGetGeometry(char* out);           /* "45/0", "d/8" or empty */
CORVANE_API char    CORVANE_CALL spGetMeasurementMode(void);         /* 'R' or 'T' */

/* Measuring. spMeasure's out holds 31 floats (fractions 0..1, 400..700 nm); spGlossMeasure's
   outputs hold 148 floats each, the gloss in glossOut[0]. hwnd owns the failure messages. */
CORVANE_API int32_t CORVANE_CALL spMeasure(void* hwnd, float* out);
CORVANE_API int32_t CORVANE_CALL spGlossMeasure(void* hwnd, float* spectrumOut, float* glossOut);
CORVANE_API int32_t CORVANE_CALL spGlossComputing(int32_t a, int32_t b, float* in, float* out);
CORVANE_API int16_t CORVANE_CALL spGetEnergy(void);                  /* always 1 */
CORVANE_API int32_t CORVANE_CALL spIsGlossModeAvailable(void);
CORVANE_API int32_t CORVANE_CALL spIsGlossSet(void);
CORVANE_API int32_t CORVANE_CALL spSetGlossMode(void);

/* Optical settings as the parameter record reports them. */
CORVANE_API int16_t CORVANE_CALL spGetSpot(void);                    /* 'X', 'L' or 'M' */
CORVANE_API int16_t CORVANE_CALL spGetSpecular(void);                /* 'E', 'I' or ' ' */
CORVANE_API int16_t CORVANE_CALL spGetUVFilter(void);                /* 100 included, 0 excluded */
CORVANE_API int16_t CORVANE_CALL spGetCutOff(void);                  /* the UV mode */

/* Calibration. */
CORVANE_API int32_t CORVANE_CALL spIsBlackCalibrationFirst(void);
CORVANE_API int32_t CORVANE_CALL spIsBlackCalibrationNeeded(void);
CORVANE_API int32_t CORVANE_CALL spSilentBlackCalibration(void);
CORVANE_API int32_t CORVANE_CALL spSilentWhiteCalibration(void);     /* non-zero success */
CORVANE_API int32_t CORVANE_CALL spIsCalibrated(void);
CORVANE_API int32_t CORVANE_CALL spSetCalibrationInterval(int32_t* hours);
CORVANE_API int32_t CORVANE_CALL spSetCalibrationIntervalInFile(int32_t* hours);
CORVANE_API int32_t CORVANE_CALL spGetCalibrationInterval(int32_t* hoursOut);
CORVANE_API int32_t CORVANE_CALL spGetCalibrationTimeLeft(int32_t* hoursOut, int32_t* minutesOut,
                                                          int32_t* secondsOut);
CORVANE_API void    CORVANE_CALL spSetGreenOption(int32_t value);
CORVANE_API int32_t CORVANE_CALL spGetGreenReflectance(int32_t ignored, float* out);  /* 0 = delivered */
CORVANE_API void    CORVANE_CALL spGreenTileFail(int32_t failed);
CORVANE_API int32_t CORVANE_CALL spGreenTile(void* hwnd);
CORVANE_API int32_t CORVANE_CALL spGreenTileSilent(void* hwnd);

typedef int32_t (CORVANE_CALL* CORVANE_FN_spInitialize)(char*, char*, char*, char*,
                                                        SpectroParams*, SpecDescr*);
typedef int32_t (CORVANE_CALL* CORVANE_FN_spClose)(void);
typedef int32_t (CORVANE_CALL* CORVANE_FN_spSetTheTargetWindow)(void*);
typedef int32_t (CORVANE_CALL* CORVANE_FN_spSetLanguage)(void*);
typedef void    (CORVANE_CALL* CORVANE_FN_spGetSpecDescr)(SpecDescr*);
typedef void    (CORVANE_CALL* CORVANE_FN_spSetSpectroParams)(void);
typedef void    (CORVANE_CALL* CORVANE_FN_spGetSpectroParams)(SpectroParams*);
typedef void    (CORVANE_CALL* CORVANE_FN_spGetText)(char*);   /* the identity text getters */
typedef char    (CORVANE_CALL* CORVANE_FN_spGetMeasurementMode)(void);
typedef int32_t (CORVANE_CALL* CORVANE_FN_spMeasure)(void*, float*);
typedef int32_t (CORVANE_CALL* CORVANE_FN_spGlossMeasure)(void*, float*, float*);
typedef int32_t (CORVANE_CALL* CORVANE_FN_spGlossComputing)(int32_t, int32_t, float*, float*);
typedef int16_t (CORVANE_CALL* CORVANE_FN_Int16Getter)(void);  /* spGetEnergy, spGetSpot, ... */
typedef int32_t (CORVANE_CALL* CORVANE_FN_Int32Query)(void);   /* spIsCalibrated, spSilent..., ... */
typedef int32_t (CORVANE_CALL* CORVANE_FN_IntervalCall)(int32_t*);
typedef int32_t (CORVANE_CALL* CORVANE_FN_spGetCalibrationTimeLeft)(int32_t*, int32_t*, int32_t*);
typedef void    (CORVANE_CALL* CORVANE_FN_IntSetter)(int32_t); /* spSetGreenOption, spGreenTileFail */
typedef int32_t (CORVANE_CALL* CORVANE_FN_spGetGreenReflectance)(int32_t, float*);
typedef int32_t (CORVANE_CALL* CORVANE_FN_spGreenTile)(void*);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE32_H */
