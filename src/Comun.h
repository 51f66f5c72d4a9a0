// Module COMUN: the state shared by the routines of the dialog. Every
// variable is global, lives for the whole run and starts as zero bytes.
#ifndef VANTOREL_COMUN_H
#define VANTOREL_COMUN_H

#include <cstdint>

#include "FixedText.h"

extern int32_t INT_KIND;            // active width in bytes: 1, 2, 4 or 8
extern int8_t VALUE1;               // current value of each width
extern int16_t VALUE2;
extern int32_t VALUE4;
extern int64_t VALUE8;
extern FixedText<25> VALUE_TEXT;    // the value box's text as last read
extern int32_t LANGUAGE;            // 1 Romanian, 2 English

#endif
