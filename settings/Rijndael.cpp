/*
 * Enciphers and deciphers blocks by passing a byte state through rounds of substitution, row
 * shifts, column mixing and key addition. The constructor derives the round keys once, and both
 * directions then only read them. The CBC methods check sizes first, then run block by block,
 * tying each block to the ciphertext before it. The substitution tables come, at compile time,
 * from the same field arithmetic that column mixing uses at run time.
 */
#include "settings/Rijndael.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {

// Doubles x in the field: when the top bit is shifted out, the polynomial's low byte 0x1b is
// folded back in, so 0x40 gives 0x80 but 0x80 gives 0x1b.
constexpr uint8_t Xtime(uint8_t x) {
  return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

// Multiplication in GF(2^8) modulo the Rijndael polynomial x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
  // Shift and add, with XOR as the addition: a doubles on each pass and is added where b has a set
  // bit, so b = 3 yields a ^ Xtime(a).
  uint8_t product = 0;
  while (b) {
    if (b & 1) product ^= a;
    a = Xtime(a);
    b >>= 1;
  }
  return product;
}

constexpr uint8_t RotateLeft(uint8_t x, int n) {
  // x is promoted to int, so the cast is what drops the bits pushed past the top: 0x81 rotated by
  // 1 is 0x103, cut to 0x03.
  return static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}

struct SBoxes {
  std::array<uint8_t, 256> forward{};
  std::array<uint8_t, 256> inverse{};
};

// Built from the definition (multiplicative inverse, then the affine map) rather than typed in, so a
// mistyped table entry cannot hide in the source; built by the compiler, so a start does not pay for it.
constexpr SBoxes MakeBoxes() {
  // Powers of the generator 3 walk every non-zero byte once, so the inverse of x = 3^k is 3^(255-k):
  // a few hundred steps, well inside every compiler's constant-evaluation limit.
  std::array<uint8_t, 255> power{};
  std::array<uint8_t, 256> log{};
  uint8_t v = 1;
  for (int k = 0; k < 255; ++k) {
    power[k] = v;
    log[v] = static_cast<uint8_t>(k);
    v = Mul(v, 3);
  }
  SBoxes b;
  for (int x = 0; x < 256; ++x) {
    // log[1] is 0, so x = 1 asks for exponent 255; the modulo wraps it to 0, inside the 255
    // entries, and makes 1 its own inverse. Zero has no inverse and maps to 0.
    const uint8_t inv = x == 0 ? 0 : power[(255 - log[x]) % 255];
    const uint8_t s =
        inv ^ RotateLeft(inv, 1) ^ RotateLeft(inv, 2) ^ RotateLeft(inv, 3) ^ RotateLeft(inv, 4) ^ 0x63;
    b.forward[x] = s;
    b.inverse[s] = static_cast<uint8_t>(x);
  }
  return b;
}
constexpr SBoxes kBoxes = MakeBoxes();
static_assert(kBoxes.forward[0x00] == 0x63 && kBoxes.forward[0x53] == 0xed && kBoxes.inverse[0x63] == 0x00);

const SBoxes& Boxes() {
  return kBoxes;
}

int Words(size_t bytes, const char* what) {
  if (bytes != 16 && bytes != 24 && bytes != 32) {
    throw std::invalid_argument(std::string("Rijndael ") + what + " must be 16, 24 or 32 bytes, not " +
                                std::to_string(bytes));
  }
  return static_cast<int>(bytes / 4);
}

// Row offsets of ShiftRows for rows 1 to 3: they depend on the block length only.
std::array<int, 4> Shifts(int nb) {
  if (nb == 8) return {0, 1, 3, 4};
  return {0, 1, 2, 3};
}

void MixColumn(uint8_t* col, bool inverse) {
  // Every output byte depends on all four inputs, so they are copied before col is overwritten.
  // The inverse factors undo the forward ones.
  const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
  if (!inverse) {
    col[0] = Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3;
    col[1] = a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3;
    col[2] = a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3);
    col[3] = Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2);
  } else {
    col[0] = Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9);
    col[1] = Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13);
    col[2] = Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11);
    col[3] = Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14);
  }
}

}  // namespace

// nr_ is computed from nb_ and nk_, so both must stay declared ahead of it. The larger size sets
// the rounds: a 32-byte block with a 16-byte key gives max(8, 4) + 6 = 14 rounds and 8 * 15 = 120
// key words.
Rijndael::Rijndael(std::string_view key, size_t block_bytes)
    : nb_(Words(block_bytes, "block")), nk_(Words(key.size(), "key")), nr_(std::max(nb_, nk_) + 6) {
  const SBoxes& boxes = Boxes();
  const int total_words = nb_ * (nr_ + 1);
  round_keys_.resize(static_cast<size_t>(total_words) * 4);
  std::memcpy(round_keys_.data(), key.data(), key.size());

  uint8_t rcon = 1;
  for (int i = nk_; i < total_words; ++i) {
    uint8_t temp[4];
    std::memcpy(temp, &round_keys_[static_cast<size_t>(i - 1) * 4], 4);
    if (i % nk_ == 0) {
      const uint8_t first = temp[0];
      // The word is rotated by one byte and substituted; first keeps the byte that this line
      // overwrites. Small keys with large blocks need many steps, so rcon doubles in the field and
      // goes from 0x80 on to 0x1b.
      temp[0] = boxes.forward[temp[1]] ^ rcon;
      temp[1] = boxes.forward[temp[2]];
      temp[2] = boxes.forward[temp[3]];
      temp[3] = boxes.forward[first];
      rcon = Xtime(rcon);
    } else if (nk_ > 6 && i % nk_ == 4) {
      // Only eight-word keys get this extra substitution, midway between the rotated words: at
      // words 12, 20, 28 and so on.
      for (uint8_t& b : temp) b = boxes.forward[b];
    }
    for (int j = 0; j < 4; ++j) {
      round_keys_[static_cast<size_t>(i) * 4 + j] =
          round_keys_[static_cast<size_t>(i - nk_) * 4 + j] ^ temp[j];
    }
  }
}

void Rijndael::AddRoundKey(uint8_t* state, int round) const {
  // XOR undoes itself, so both directions share this method; round must be within 0 to nr_.
  const uint8_t* key = &round_keys_[static_cast<size_t>(round) * nb_ * 4];
  for (int i = 0; i < nb_ * 4; ++i) state[i] ^= key[i];
}

// The state is column-major (byte r of column c at 4c + r), so a row is every fourth byte.
void Rijndael::ShiftRows(uint8_t* state, bool inverse) const {
  const std::array<int, 4> shifts = Shifts(nb_);
  // Eight bytes hold a row of the widest block. The copy is needed because the shift wraps: with
  // four columns, row 1 of column 3 takes the byte column 0 had before it was overwritten.
  uint8_t row[8];
  for (int r = 1; r < 4; ++r) {
    for (int c = 0; c < nb_; ++c) row[c] = state[4 * c + r];
    for (int c = 0; c < nb_; ++c) {
      if (!inverse) {
        state[4 * c + r] = row[(c + shifts[r]) % nb_];
      } else {
        state[4 * ((c + shifts[r]) % nb_) + r] = row[c];
      }
    }
  }
}

void Rijndael::EncryptBlock(uint8_t* state) const {
  const SBoxes& boxes = Boxes();
  AddRoundKey(state, 0);
  for (int round = 1; round <= nr_; ++round) {
    for (int i = 0; i < nb_ * 4; ++i) state[i] = boxes.forward[state[i]];
    ShiftRows(state, false);
    // The last round has no column mixing, and DecryptBlock relies on this when it starts directly
    // with key nr_ and a row shift.
    if (round != nr_) {
      for (int c = 0; c < nb_; ++c) MixColumn(state + 4 * c, false);
    }
    AddRoundKey(state, round);
  }
}

void Rijndael::DecryptBlock(uint8_t* state) const {
  const SBoxes& boxes = Boxes();
  AddRoundKey(state, nr_);
  for (int round = nr_ - 1; round >= 0; --round) {
    ShiftRows(state, true);
    for (int i = 0; i < nb_ * 4; ++i) state[i] = boxes.inverse[state[i]];
    // The key must come off before the columns are unmixed, since encryption mixed first and added
    // the key afterwards. Round 0 was a key addition alone, so nothing is unmixed there.
    AddRoundKey(state, round);
    if (round != 0) {
      for (int c = 0; c < nb_; ++c) MixColumn(state + 4 * c, true);
    }
  }
}

void Rijndael::CheckCbcArguments(std::string_view data, std::string_view iv) const {
  if (iv.size() != BlockSize()) {
    throw std::invalid_argument("CBC initialisation vector must be " + std::to_string(BlockSize()) +
                                " bytes, not " + std::to_string(iv.size()));
  }
  // Empty data passes, as 0 is a multiple of any block size, and both CBC methods then return an
  // empty string.
  if (data.size() % BlockSize() != 0) {
    throw std::invalid_argument("CBC data of " + std::to_string(data.size()) +
                                " bytes is not a whole number of " + std::to_string(BlockSize()) +
                                "-byte blocks");
  }
}

std::string Rijndael::EncryptCbc(std::string_view data, std::string_view iv) const {
  CheckCbcArguments(data, iv);
  const size_t n = BlockSize();
  std::string out(data);
  auto* bytes = reinterpret_cast<uint8_t*>(out.data());
  const auto* chain = reinterpret_cast<const uint8_t*>(iv.data());
  for (size_t offset = 0; offset < out.size(); offset += n) {
    for (size_t i = 0; i < n; ++i) bytes[offset + i] ^= chain[i];
    EncryptBlock(bytes + offset);
    chain = bytes + offset;
  }
  return out;
}

std::string Rijndael::DecryptCbc(std::string_view data, std::string_view iv) const {
  CheckCbcArguments(data, iv);
  const size_t n = BlockSize();
  std::string out(data);
  auto* bytes = reinterpret_cast<uint8_t*>(out.data());
  const auto* cipher = reinterpret_cast<const uint8_t*>(data.data());
  const auto* chain = reinterpret_cast<const uint8_t*>(iv.data());
  for (size_t offset = 0; offset < out.size(); offset += n) {
    DecryptBlock(bytes + offset);
    for (size_t i = 0; i < n; ++i) bytes[offset + i] ^= chain[i];
    // The chain reads from data, not out, because out already holds plaintext at this offset and
    // the next block needs the ciphertext.
    chain = cipher + offset;
  }
  return out;
}
