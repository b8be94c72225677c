#include "messages/message_box.h"

#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "messages/live_owner.h"
#include "messages/resource_source.h"

#include <cstdarg>

namespace {

// The caption word is held to 19 characters so that "<word> <id>" always fits the title.
const int kCaptionWordSize = 20;
const int kTitleSize = 32;
// wvsprintf never writes more than 1024 characters; the message buffer holds all of them,
// so no argument can overflow it (a longer message is cut at that limit).
const int kMessageLimit = 1024;

void ShowTitled(HWND owner, unsigned short id, UINT wordId, UINT icon, const char* message)
{
    char word[kCaptionWordSize] = {0};
    LoadDriverString(wordId, word, sizeof word);
    char title[kTitleSize] = {0};
    wsprintfA(title, "%s %d", word, static_cast<int>(id));
    CallContextScope pumping(CallContext::Pump);
    MessageBoxA(LiveOwner(owner), message, title, MB_OK | icon);
}

unsigned short ShowMessage(HWND owner, unsigned short id, UINT wordId, UINT icon, va_list args)
{
    if (id == 0)
        return 0;
    std::string templ = LoadResString(id);
    char message[kMessageLimit + 1] = {0};
    wvsprintfA(message, templ.c_str(), args);
    message[kMessageLimit] = '\0';
    ShowTitled(owner, id, wordId, icon, message);
    return id;
}

} // namespace

std::string LoadResString(UINT id)
{
    // LoadString cannot tell a text that fills the buffer from a longer one; a
    // string-table entry holds at most 65535 characters, so this buffer takes any of them.
    std::string text(65536, '\0');
    int n = LoadDriverString(id, &text[0], static_cast<int>(text.size()));
    text.resize(n > 0 ? n : 0);
    return text;
}

unsigned short ShowWarningMessage(HWND owner, int id, ...)
{
    va_list args;
    va_start(args, id);
    unsigned short result =
        ShowMessage(owner, static_cast<unsigned short>(id), IDS_WARNING_WORD, MB_ICONINFORMATION, args);
    va_end(args);
    return result;
}

unsigned short ShowErrorMessage(HWND owner, int id, ...)
{
    va_list args;
    va_start(args, id);
    unsigned short result =
        ShowMessage(owner, static_cast<unsigned short>(id), IDS_ERROR_WORD, MB_ICONEXCLAMATION, args);
    va_end(args);
    return result;
}

unsigned short ShowErrorMessageAbout(HWND owner, unsigned short id, const char* subject)
{
    if (id == 0)
        return 0;
    std::string message = LoadResString(id) + "\n" + (subject ? subject : "");
    ShowTitled(owner, id, IDS_ERROR_WORD, MB_ICONEXCLAMATION, message.c_str());
    return id;
}
