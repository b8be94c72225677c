// Every row of the string table loads with its exact text from the resource module.
#include <gtest/gtest.h>

#include "module/module_records.h"
#include "messages/message_box.h"
#include "support/resource_module.h"

namespace {

// One expected string: its id and its exact text. The ids have gaps, e.g. 23016 to 23020, and the
// same text may sit under two ids (23024 and 23031) as separate rows.
struct Row {
    // Kept within 23000 to 24102, the range HoldsNoOtherRowsInItsRanges scans. A row outside it
    // would be checked by the first test but not counted by the second.
    UINT id;
    // Compared byte for byte, so blanks at either end, spelling and each "\n" as a line feed must
    // match the resource.
    const char* text;
};

// "\n" is a line break inside the text; blanks at either end belong to it.
const Row kStringTable[] = {
    {23000, "Error:"},
    {23001, "Warning:"},
    {23002, "Instrument Error:"},
    {23003, "\n Please call your Q.L.I. representative !"},
    {23004, "Check your instrument setup !"},
    {23005, "Calibration is not implemented in Specular Excluded.\nManually set the instrument to Specular Include and then Calibrate."},
    {23006, "Number out of range"},
    {23007, "Number must be smaller than 32"},
    {23008, "Number must be bigger than 0"},
    {23009, "Number must be smaller than 10"},
    {23010, "Set the (XLAV) very large aperture plate at your instrument"},
    {23011, "Set the (LAV) large or normal aperture plate at your instrument"},
    {23012, "Set the (MAV) medium aperture plate at your instrument"},
    {23013, "Set the (SAV) small aperture plate at your instrument"},
    {23014, "Set the (USAV) ultra small aperture plate at your instrument"},
    {23015, "Set the (XUSAV)extra ultra small aperture plate at your instrument"},
    {23021, "Communication to instrument failed!\nPlease check power and connection."},
    {23022, "Wrong answer from instrument"},
    {23023, "Instrument needs to be calibrated first."},
    {23024, "Check system configuration"},
    {23025, "Overflow in datastream  coming from  instrument! \n Check calibration or setup of instrument."},
    {23026, "Could not register Data Window."},
    {23027, "Windows could not call instrument '%s'.\nWindows return value: %d"},
    {23028, "Instrument has timed out!"},
    {23029, "Unknown or invalid parameter '/%c' ignored."},
    {23031, "Check system configuration"},
    {23032, "Windows could not call instrument '%s'.\nWindows return value: %d"},
    {23033, "Port not implemented - check your installation"},
    {23034, "Port setting invalid"},
    {23035, "  Communication port not available. \n  Check that your instrument is really \n  connected to '%s' !"},
    {23039, "Old calibration file format ! \ninstrument needs to be calibrated anew."},
    {23040, "Unable to open calibration file."},
    {23041, "Unable to read calibration file."},
    {23042, "Unable to write calibration file."},
    {23043, "Please, connect or reset your instrument !"},
    {23044, "Command not recognized !"},
    {23045, "Instrument needs to be calibrated anew"},
    {23056, "Transmission"},
    {23061, "Viewer no more in use "},
    {23062, "Viewer is still in use "},
    {23063, "Viewer is in undefined position "},
    {23064, "Viewer sensor error "},
    {23070, "Black standard diagnostic failed ! \n Control your instrument setup and black trap."},
    {23071, "Bad white tile, calibration failed ! \n Control your instrument setup and white  tile. Recalibrate."},
    {23072, "Size of status uncorrect "},
    {23073, "Checksum error in communication"},
    {23074, "Size of spectrum uncorrect"},
    {23075, "Flash unit failure"},
    {23076, "Unstability exceeds the tolerance"},
    {23077, "Can't open absolut white file '%s'"},
    {23078, "Specular port defect"},
    {23079, "UV-Filter defect"},
    {23080, "Viewing area control defect"},
    {23081, "Set the (XLAV) very large aperture plate at your instrument. \n Set the area view control switch accordingdly "},
    {23082, "Set the (LAV) large or normal aperture plate at your instrument. \n Set the area view control switch accordingdly"},
    {23083, "Set the (SAV) small aperture plate at your instrument. \n Set the area view control switch accordingdly"},
    {23084, "Set the (USAV) ultra small aperture plate at your instrument. \n Set the area view control switch accordingdly"},
    {23085, "The area view control switch is in undefined position \n Set the area view control switch accordingdly"},
    {23086, "Can't open instrument gloss table file '%s'"},
    {23087, " USAV lens is still in place ! \n Please set your instrument accordingly."},
    {23088, " SAV  lens is still in place ! \n Please set your instrument accordingly."},
    {23089, " LAV  lens is still in place ! \n Please set your instrument accordingly."},
    {23090, " XLAV lens is still in place ! \n Please set your instrument accordingly."},
    {23091, " Lens switch on a bad position ! \n Please set your instrument accordingly."},
    {23092, " Aperture plate at your instrument missing or unknown !\n Set the proper aperture plate correctly."},
    {23093, "Set the (MAV) medium aperture plate at your instrument. \n Set the area view control switch accordingdly"},
    {23094, "Set the (XUSAV) extra ultra small aperture plate at your instrument. \n Set the area view control switch accordingdly"},
    {24010, "Cut-off:"},
    {24011, "NONE"},
    {24012, "FL.400"},
    {24013, "FL.420"},
    {24014, "FL.460"},
    {24015, "  0%  "},
    {24016, "  50% "},
    {24017, " 100% "},
    {24020, " UV % :"},
    {24030, "Aperture:"},
    {24031, "USAV"},
    {24032, " SAV"},
    {24033, " LAV"},
    {24034, "XLAV"},
    {24035, "Normal"},
    {24036, "Transm."},
    {24037, "Total transm."},
    {24038, "XUSAV"},
    {24039, "MAV"},
    {24050, "Specular:"},
    {24051, "INCL."},
    {24052, "EXCL."},
    {24056, "GLOSS"},
    {24057, "????."},
    {24061, "Flashes:"},
    {24070, "85 deg"},
    {24071, "60 deg"},
    {24072, "20 deg"},
    {24083, "No certified values loaded: load the white tile's certificate."},
    {24084, "Difference:"},
    {24085, "Control Measurement:"},
    {24086, "Calibration condition:"},
    {24087, "Calibration time:"},
    {24088, "Instrument and Serial No.:"},
    {24089, "Absolute white values:"},
    {24090, "dd/MM/yy at hh:mm AM/PM"},
    {24091, "hh:mm am/pm"},
    {24093, "KVX-Velmont"},
    {24094, "Can't open the absolute white values  files !"},
    {24095, "Abs.white Value Files (whites?.dat)|whites?.dat||"},
    {24096, "Abs.white Value Files (whited0.dat)|whited0.dat||"},
    {24097, "Loading the Absolute White Values:"},
    {24098, "Gloss Table Files (*.gls)|*.gls||"},
    {24099, "Loading the Gloss Table Values:"},
    {24100, "Can't open the gloss compensation values  files !"},
    {24101, "COUNTER-CLOCKWISE"},
    {24102, "CLOCKWISE"},
};

class StringTable : public ::testing::Test {
protected:
    // Constructed before each test and destroyed after it, around every LoadResString call made
    // here.
    TestProgramResources resources_;
};

} // namespace

TEST_F(StringTable, EveryRowLoadsWithItsExactText)
{
    // EXPECT rather than ASSERT, so every wrong row is reported in one run instead of stopping at
    // the first.
    for (const auto& row : kStringTable)
        EXPECT_EQ(row.text, LoadResString(row.id)) << "string " << row.id;
}

TEST_F(StringTable, HoldsNoOtherRowsInItsRanges)
{
    size_t rows = 0;
    // Counts ids in the range that load a non-empty text. With the first test, an equal count
    // means the range holds exactly the table's rows: one extra string at 23016 makes the count
    // one more than the table.
    for (UINT id = 23000; id <= 24102; ++id)
        rows += LoadResString(id).empty() ? 0 : 1;
    // The row count of the table, fixed at compile time.
    EXPECT_EQ(sizeof kStringTable / sizeof kStringTable[0], rows);
}

TEST_F(StringTable, MissingRowLoadsEmpty)
{
    // 23016 lies in the gap after 23015, and 24103 is one past the last row. A missing id must
    // give an empty string, not an error.
    EXPECT_EQ("", LoadResString(23016));
    EXPECT_EQ("", LoadResString(24103));
}
