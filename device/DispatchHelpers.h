#pragma once
// Reading a driver property through IDispatch directly, and the wide-to-ANSI conversion it uses.

#include "platform/AnsiString.h"
#include "platform/automation/OleVariant.h"

// The dispatch identifier of a member; raises Exception when the object does not know the name.
DISPID GetDispID(IDispatch* Disp, const WideString& Name);
// Empties Result, then reads the property into it; raises Exception when the property get fails.
void GetDispProperty(IDispatch* Disp, DISPID Id, OleVariant& Result);
// The property as ANSI text; a property get that delivered nothing gives an empty text.
void GetDispPropertyText(IDispatch* Disp, DISPID Id, AnsiString& Text);
// Converts Length characters (embedded zero characters included) into exactly as many bytes as the
// ANSI code page needs.
void WideToAnsi(const char16_t* Wide, int Length, AnsiString& Text);
