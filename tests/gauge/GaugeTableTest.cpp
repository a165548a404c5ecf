/*
 * Checks the memory layout of the gauge interface tables: chosen services must sit at fixed slots,
 * and the import table must begin with the panels entry and end with a zero id.
 */
#include "platform/gauge/Gauge.h"

#include <gtest/gtest.h>

// The panel-service table is addressed by slot; a slot that moves breaks every module.
TEST(GaugeTable, ServiceSlotsKeepTheirPositions) {
    PanelServices services{};
    auto slot = [&](const void* field) {
        // Turns a byte distance into a slot number, whatever the pointer size.
        return (reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(&services)) /
               static_cast<long>(sizeof(void*));
    };
    // The hex offsets assume four-byte slots, so 0x2C / 4 is slot 11.
    EXPECT_EQ(slot(&services.is_panel_window_visible), 0x2C / 4);
    EXPECT_EQ(slot(&services.send_key_event), 0x90 / 4);
    EXPECT_EQ(slot(&services.trigger_key_event), 0x13C / 4);
    EXPECT_EQ(slot(&services.execute_calculator_code), 0x114 / 4);
    EXPECT_EQ(slot(&services.unregister_key_event_handler), 0x144 / 4);
}

TEST(GaugeTable, ImportTableStartsWithThePanelsEntry) {
    ImportTableRecord table;
    EXPECT_EQ(table.panels.id, IMPORT_PANELS_ID);
    EXPECT_EQ(table.panels.services, nullptr);
    EXPECT_EQ(table.end.id, 0);
}
