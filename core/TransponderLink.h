// The link to the offset-area client that carries the transponder state. For now no link is opened,
// so closing it does nothing; the link comes with its own work.
#pragma once

inline void CloseTransponderLink() {}
