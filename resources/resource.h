/* Identifiers shared by the resource script and the code. */
#ifndef VANTOREL_RESOURCE_H
#define VANTOREL_RESOURCE_H

/* Resource numbers have to fit in 16 bits, since readDialogTemplate passes them through
   MAKEINTRESOURCEA, which keeps only the low word. */
#define IDD_MAIN                101
#define IDI_APP_ALT             103
#define IDI_FLAG_EN             108
#define IDI_FLAG_RO             109
#define IDI_SMALL               110

/* A control's identifier must be unique within its dialog template, because findControl yields a
   control only if exactly one bears the number. None here equals IDCANCEL (2), which the dialog
   layer takes as Esc or the close box. */
#define IDC_EXIT                30001
#define IDC_FLIP                30002
#define IDC_VALUE               1006
#define IDC_FILL0               1008
#define IDC_FILL1               1009
#define IDC_BITS_15_8           1010
#define IDC_BITS_7_0            1012
#define IDC_BITS_31_16          1013
#define IDC_BITS_63_32          1014
#define IDC_KIND1               1015
#define IDC_KIND2               1016
#define IDC_KIND4               1017
#define IDC_KIND8               1018
#define IDC_RANGE               1020
#define IDC_KIND_LABEL          1021
#define IDC_FLAG_EN             1022
#define IDC_FLAG_RO             1023
#define IDC_GROUP_VALUE         1025
#define IDC_GROUP_BITS          1026
#define IDC_BYTES_LABEL         1027
#define IDC_RANGE_LABEL         1028
#define IDC_LANGUAGE            1029
#define IDC_GROUP_KIND          1030

#endif
