/*
 * Holds the single definitions through which the dialog's routines exchange results.
 */
#include "Comun.h"

int32_t INT_KIND;
int8_t VALUE1;
int16_t VALUE2;
int32_t VALUE4;
int64_t VALUE8;
FixedText<25> VALUE_TEXT;
int32_t LANGUAGE;
