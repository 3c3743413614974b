#pragma once

// The calendar date and time of a spreadsheet serial date: days counted from
// 30 December 1899, the fraction the time of day. A negative value counts
// its days backward while its fraction still runs forward from midnight
// (-1.25 is 29 December 1899, 6:00).
struct SerialDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Splits `value`, rounded to the second; false for values outside the years
// 100 to 9999 (or not a number), which name no date.
bool SplitSerialDate(double value, SerialDate& date);
