// Texts of the communication library's and the instrument's error codes.
#pragma once

// The text of code; "unknown error code" for codes outside the table. Placeholders in the
// texts are left as they stand.
const char* ErrorText(int code);
