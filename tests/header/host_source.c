/*
 * A host's use of Corvane32.h and the kit's other headers, compiled (not run) by every compiler and language standard a
 * host may build with: see CMakeLists.txt. Each use would fail to compile, or warn, if the
 * header got it wrong.
 *
 *   WINDOWS_BEFORE / WINDOWS_AFTER   <windows.h> included before / after the header, and the
 *                                    path service's header, which needs it
 *   CORVANE_NO_PROTOTYPES            the host names its function pointers after the exports
 */
#ifdef WINDOWS_BEFORE
#include <windows.h>
#endif
#include "Corvane32.h"
#include "Corvane32Resources.h"
#ifdef WINDOWS_AFTER
#include <windows.h>
#endif
#if defined(WINDOWS_BEFORE) || defined(WINDOWS_AFTER)
#include "CorvanePathService.h"
#endif

#ifdef CORVANE_NO_PROTOTYPES
/* A pointer of the same name as a declared function would not compile. */
#define HOST_POINTER(result, name, parameters) CORVANE_FN_##name name;
CORVANE32_EXPORTS(HOST_POINTER)
#undef HOST_POINTER
CORVANE_FN_spSetReflectanceMode spSetReflectanceMode;
#else
/* Every prototype has the type of its pointer. */
int HostTakesEveryExport(void)
{
    int bound = 0;
#define HOST_TAKES(result, name, parameters) { CORVANE_FN_##name pointer = name; bound += pointer != 0; }
    CORVANE32_EXPORTS(HOST_TAKES)
#ifdef CORVANE_SET_REFLECTANCE_MODE_IMPORT
    HOST_TAKES(int32_t, spSetReflectanceMode, (void))
#endif
#undef HOST_TAKES
    return bound;
}
#endif

/* The buffers a host passes, by the header's sizes. */
int HostOpens(CORVANE_FN_spInitialize initialize, CORVANE_FN_spMeasure measure, CORVANE_FN_spGetGeometry geometry)
{
    char port[CORVANE_PORT_SIZE] = "";
    char serial[CORVANE_SERIAL_NUMBER_SIZE] = "";
    char model[CORVANE_MODEL_SIZE] = "";
    char firmware[CORVANE_FIRMWARE_SIZE] = "";
    char geometryText[CORVANE_GEOMETRY_SIZE] = "";
    char maker[CORVANE_MAKER_SIZE] = "";
    float spectrum[CORVANE_SPECTRUM_POINTS];
    float gloss[CORVANE_GLOSS_BUFFER_POINTS];
    SpectroParams params;
    SpecDescr descr;
    int32_t opened = initialize(port, serial, model, firmware, &params, &descr);
    geometry(geometryText);
    gloss[0] = 0.0f;
    return opened == 1 && measure(0, spectrum) == 1 && maker[0] == 0 && gloss[0] == 0.0f;
}

/* The decorated export's pointer and name, bound as GetProcAddress binds it. */
typedef void (*HostProcedure)(void);
CORVANE_FN_spSetReflectanceMode HostBindsReflectanceMode(HostProcedure (*bind)(const char* name))
{
    return (CORVANE_FN_spSetReflectanceMode)bind(CORVANE_SET_REFLECTANCE_MODE_EXPORT);
}

#if defined(WINDOWS_BEFORE) || defined(WINDOWS_AFTER)
/* A bound dialog procedure goes to DialogBoxParam as it is. */
INT_PTR HostRunsDialog(HMODULE driver, HWND owner, CORVANE_FN_DialogProcedure procedure)
{
    DLGPROC dialogProcedure = procedure;
    return DialogBoxParamA(driver, MAKEINTRESOURCEA(IDD_CALIBRATION_CONDITIONS), owner, dialogProcedure, 0);
}

/* The driver's question to a host's path service. */
HRESULT HostAnswersTheDriver(ICorvanePathService* service, BSTR* folder)
{
    BSTR name = SysAllocString(CORVANE_PATH_SERVICE_DRIVER_FOLDER_NAME);
    HRESULT result;
#if defined(__cplusplus) && !defined(CINTERFACE)
    result = service->GetFolderPath(name, folder);
#else
    result = service->lpVtbl->GetFolderPath(service, name, folder);
#endif
    SysFreeString(name);
    return result;
}
#endif

/* A language module's strings are found by the driver's ids. */
int HostKnowsTheMessageIds(void)
{
    return IDS_CALIBRATE_FIRST == 23023 && IDD_PROMPT_WHITE == 26001;
}
