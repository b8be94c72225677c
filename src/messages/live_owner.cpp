/*
 * Drops an owner handle whose window has been destroyed.
 */
#include "messages/live_owner.h"

HWND LiveOwner(HWND owner)
{
    return (owner && !IsWindow(owner)) ? nullptr : owner;
}
