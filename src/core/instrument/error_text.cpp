/*
 * Maps error codes to fixed texts through a table searched from the front; every code with no row
 * gets one shared fallback text.
 */
#include "core/instrument/error_text.h"

namespace {
struct ErrorRow {
    int code;
    const char* text;
};

// The rows are not in code order, so the search is linear, and the first matching row wins.
const ErrorRow kErrorTable[] = {
    {0, "OK"},
    {-1, "Generic error."},
    {601, "Initialization error"},
    {602, "Already initialized"},
    {603, "Internal Error"},
    {604, "Message could not be sent due previous message is still active"},
    {605, "Message could not be sent - Send error. Please check connection."},
    {606, "Message could not be sent - Destination component is unknown."},
    {607, "Message could not be received - No message found."},
    {608, "Unknown functionality."},
    {609, "Device %s has been disconnected"},
    {610, "Connection already open."},
    {611, "Connection closed."},
    {612, "General connection error."},
    {613, "Connection timeout."},
    {614, "Component not initialized"},
    {556, "Message rejected - Command is not allowed in system state %s"},
    {40, "Not found"},
    {14, "Invalid parameter."},
    {27, "Checksum is invalid"},
    {37, "Timeout happend"},
    {18, "Function not implemented"},
    {532, "Message could not be sent."},
    {533, "Message could not be received - buffer too small. Given buffer: %s bytes, Requested buffer: %s bytes"},
    {534, "Message rejected - Command ID is unknown"},
    {535, "Message rejected - Command execution is still active"},
    {536, "Message rejected - Wrong length"},
    {537, "Message rejected - Command execution is still busy"},
    {539, "Message rejected - Execution error"},
    {1301, "Ambient light detected"},
    {1302, "Device moved during measurement"},
    {1303, "Measurement error"},
    {1304, "Configuration error"},
};
// The build fails when a row is added or removed without this count being changed too.
static_assert(sizeof kErrorTable / sizeof kErrorTable[0] == 33, "33 rows");
} // namespace

const char* ErrorText(int code)
{
    // Each call scans at most 33 rows and returns a pointer to a string literal, which stays valid
    // for the whole program.
    for (const ErrorRow& row : kErrorTable)
        if (row.code == code)
            return row.text;
    return "unknown error code";
}
