// The whole platform layer in one include.
#pragma once

#include "platform/ZYP_Application.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Clipbrd.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Jpeg.h"
#include "platform/ZYP_Printers.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestSupport.h"
#include "platform/ZYP_TextFile.h"
#include "platform/ZYP_Types.h"
#include "platform/ZYP_Variant.h"
