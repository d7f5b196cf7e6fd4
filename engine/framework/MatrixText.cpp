/*
 * Reads and writes a matrix row by row: counting from zero, number 7 belongs to row 7 / 3 = 2 and
 * column 7 % 3 = 1.
 */
#include "framework/MatrixText.h"

#include "core/StringHelpers.h"

#include <cstdio>

cMatrix4 ParseMatrix12(std::string_view text)
{
    float numbers[12];
    const size_t read = ScanFloats(text, numbers, 12);
    cMatrix4 matrix = cMatrix4::Identity;
    for (size_t i = 0; i < read; ++i)
        matrix.m[i / 3][i % 3] = numbers[i];
    return matrix;
}

std::string FormatMatrix12(const cMatrix4& matrix)
{
    const auto& m = matrix.m;
    // The longest "%f" of a finite float has a sign, 39 digits, a point and 6 decimals, 47
    // characters; the 48th holds the space or the final zero.
    char buffer[12 * 48];
    std::snprintf(buffer, sizeof buffer, "%f %f %f %f %f %f %f %f %f %f %f %f", m[0][0], m[0][1], m[0][2], m[1][0],
                  m[1][1], m[1][2], m[2][0], m[2][1], m[2][2], m[3][0], m[3][1], m[3][2]);
    return buffer;
}
