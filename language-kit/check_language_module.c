/*
 * Checks a language module for Corvane32.dll before it ships:
 *
 *   check_language_module <module.dll>
 *
 * Corvane32.dll is found by the DLL search (beside this program or on the PATH). The module
 * must hold every dialog, icon and string that the driver itself holds, each message with the
 * driver's format arguments (%s, %d, %c) in the same order, and every dialog template must
 * open. Then the module is given to the driver through spSetLanguage, the driver's maker name
 * is read back through spGetManufacture (it must be the module's text), and the driver is
 * returned to English by giving it its own module handle.
 *
 * Prints what is missing or wrong, one line each; exits with 0 when the module is complete,
 * 1 when something is missing or wrong, 2 when a module cannot be loaded (a module made for
 * hosts of the other bitness among them: build this program for the bitness of the host).
 */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "Corvane32.h"

#define MANUFACTURER_STRING 24093 /* IDS_MANUFACTURER of Corvane32Resources.h */

static int problems = 0;

static void Problem(const char* what)
{
    printf("%s\n", what);
    ++problems;
}

/* The printf-style arguments of a message in order, as one text ("%s%d"). */
static void FormatArguments(const char* text, char* arguments, size_t size)
{
    size_t n = 0;
    arguments[0] = 0;
    while (*text) {
        if (*text++ != '%')
            continue;
        if (n + 1 < size)
            arguments[n++] = '%';
        while (*text && (strchr("-0123456789.", *text) != NULL)) {
            if (n + 1 < size)
                arguments[n++] = *text;
            ++text;
        }
        if (*text) {
            if (n + 1 < size)
                arguments[n++] = *text;
            ++text;
        }
        arguments[n] = 0;
    }
}

static int String(HMODULE module, UINT id, char* text, int size)
{
    text[0] = 0;
    return LoadStringA(module, id, text, size);
}

/* A string table block n holds the strings 16 (n - 1) to 16 (n - 1) + 15. */
static BOOL CALLBACK CheckStringBlock(HMODULE driver, LPCSTR type, LPSTR name, LONG_PTR module)
{
    UINT first = (UINT)(((ULONG_PTR)name - 1) * 16), id;
    char english[1024], translated[1024], wanted[64], given[64], line[1200];
    (void)type;
    if (!IS_INTRESOURCE(name))
        return TRUE;
    for (id = first; id < first + 16; ++id) {
        if (String(driver, id, english, sizeof english) <= 0)
            continue;
        if (String((HMODULE)module, id, translated, sizeof translated) <= 0) {
            sprintf(line, "missing: string %u \"%.1000s\"", id, english);
            Problem(line);
            continue;
        }
        FormatArguments(english, wanted, sizeof wanted);
        FormatArguments(translated, given, sizeof given);
        if (strcmp(wanted, given) != 0) {
            sprintf(line, "format arguments differ: string %u needs \"%s\", has \"%s\"", id, wanted, given);
            Problem(line);
        }
    }
    return TRUE;
}

static INT_PTR CALLBACK QuietDialog(HWND dialog, UINT message, WPARAM w, LPARAM l)
{
    (void)dialog;
    (void)w;
    (void)l;
    return message == WM_INITDIALOG;
}

static BOOL CALLBACK CheckResource(HMODULE driver, LPCSTR type, LPSTR name, LONG_PTR module)
{
    char line[300], shown[64];
    const char* kind = type == RT_DIALOG ? "dialog" : "icon";
    (void)driver;
    if (IS_INTRESOURCE(name))
        sprintf(shown, "%u", (unsigned)(ULONG_PTR)name);
    else
        sprintf(shown, "%.60s", name);
    if (!FindResourceA((HMODULE)module, name, type)) {
        sprintf(line, "missing: %s %s", kind, shown);
        Problem(line);
    } else if (type == RT_DIALOG) {
        HWND dialog = CreateDialogParamA((HMODULE)module, name, NULL, QuietDialog, 0);
        if (!dialog) {
            sprintf(line, "does not open: dialog %s", shown);
            Problem(line);
        }
        DestroyWindow(dialog);
    }
    return TRUE;
}

/* The maker's name the driver gives while the module is its resource module. */
static void CheckThroughTheDriver(HMODULE module)
{
    CORVANE_FN_spSetLanguage spSetLanguage;
    CORVANE_FN_spGetManufacture spGetManufacture;
    HMODULE driver = LoadLibraryA("Corvane32.dll");
    char given[CORVANE_MAKER_SIZE], own[CORVANE_MAKER_SIZE], expected[CORVANE_MAKER_SIZE], line[200];
    if (!driver) {
        Problem("Corvane32.dll cannot be loaded");
        return;
    }
    spSetLanguage = (CORVANE_FN_spSetLanguage)(void (*)(void))GetProcAddress(driver, "spSetLanguage");
    spGetManufacture = (CORVANE_FN_spGetManufacture)(void (*)(void))GetProcAddress(driver, "spGetManufacture");
    if (!spSetLanguage || !spGetManufacture) {
        Problem("Corvane32.dll lacks spSetLanguage or spGetManufacture");
        return;
    }
    String(module, MANUFACTURER_STRING, expected, sizeof expected);
    spSetLanguage(module);
    memset(given, 0, sizeof given);
    spGetManufacture(given);
    printf("through spSetLanguage the driver names its maker \"%s\"\n", given);
    if (strcmp(given, expected) != 0) {
        sprintf(line, "the driver gave \"%s\", the module holds \"%s\"", given, expected);
        Problem(line);
    }
    /* Back to English: the driver's own module is its resource module again. */
    spSetLanguage(driver);
    memset(own, 0, sizeof own);
    spGetManufacture(own);
    String(driver, MANUFACTURER_STRING, expected, sizeof expected);
    if (strcmp(own, expected) != 0) {
        sprintf(line, "back in English the driver gave \"%s\", not \"%s\"", own, expected);
        Problem(line);
    }
    FreeLibrary(driver);
}

int main(int argc, char** argv)
{
    HMODULE driver, module;
    if (argc != 2) {
        fprintf(stderr, "usage: check_language_module <module.dll>\n");
        return 2;
    }
    driver = LoadLibraryExA("Corvane32.dll", NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (!driver) {
        fprintf(stderr, "cannot load Corvane32.dll\n");
        return 2;
    }
    module = LoadLibraryA(argv[1]);
    if (!module) {
        /* What a host of this bitness meets too: Windows loads no module of the other one. */
        if (GetLastError() == ERROR_BAD_EXE_FORMAT)
            fprintf(stderr, "cannot load %s: it is not a module for %s hosts (make it with -DMACHINE=%s)\n",
                    argv[1], sizeof(void*) == 8 ? "64-bit" : "32-bit", sizeof(void*) == 8 ? "x64" : "x86");
        else
            fprintf(stderr, "cannot load %s\n", argv[1]);
        return 2;
    }
    EnumResourceNamesA(driver, RT_DIALOG, CheckResource, (LONG_PTR)module);
    EnumResourceNamesA(driver, RT_GROUP_ICON, CheckResource, (LONG_PTR)module);
    EnumResourceNamesA(driver, RT_STRING, CheckStringBlock, (LONG_PTR)module);
    CheckThroughTheDriver(module);
    if (problems) {
        printf("%s is not complete: %d problems\n", argv[1], problems);
        return 1;
    }
    printf("%s is complete\n", argv[1]);
    return 0;
}
