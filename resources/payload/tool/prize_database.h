#pragma once
// The application's prize database "minger.edb" as shipped: five prizes,
// each naming its picture relative to the installation directory.
#include <cstdint>
#include <vector>

std::vector<std::uint8_t> PrizeDatabase();
