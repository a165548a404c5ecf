// The link that tells a network client program, through the simulator's offset area, whether the
// transponder is in standby and when IDENT is pressed, and answers whether such a client is connected.
// The link is opened only when the preference "FsuipcUsage" is not 0; while it is closed every
// exchange fails without effect.
//
// Gauge thread only.
#pragma once

#include <cstdint>

void SetTransponderLinkEnabled(int enabled);
// Opens the link when enabled; keeps the result.
void OpenTransponderLink();
void CloseTransponderLink();
int IsTransponderLinkOpen();

// 1 when the link is open and the client-connected byte (0x7B80) reads nonzero.
int IsNetworkClientConnected();
// The standby flag (0x7B91): 1 standby, 0 active.
void SendTransponderMode(uint8_t mode);
// The ident byte (0x7B93) set to 1.
void SendTransponderIdent();
