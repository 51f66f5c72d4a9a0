/* Identifiers of the dialog layer tests' own resources. */
#ifndef VANTOREL_DLG_FIXTURE_H
#define VANTOREL_DLG_FIXTURE_H

#define IDD_UNCREATABLE 201

#endif
