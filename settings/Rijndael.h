#pragma once
// The Rijndael block cipher, written from its public description, with every block and key size it
// defines (16, 24 or 32 bytes each). Our string cipher uses 32-byte blocks, a size AES leaves out, so
// no AES library will do; the tests hold this implementation against an independent one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Rijndael {
 public:
  // Expands `key` for blocks of `block_bytes`; both must be 16, 24 or 32 bytes, else std::invalid_argument.
  Rijndael(std::string_view key, size_t block_bytes);

  // Bytes per block, as given to the constructor.
  size_t BlockSize() const { return static_cast<size_t>(nb_) * 4; }

  // Enciphers or deciphers one block of BlockSize() bytes in place.
  void EncryptBlock(uint8_t* block) const;
  void DecryptBlock(uint8_t* block) const;

  // CBC over whole blocks: `data` must be a multiple of the block size and `iv` exactly one block, else
  // std::invalid_argument. Adds no padding of its own.
  std::string EncryptCbc(std::string_view data, std::string_view iv) const;
  std::string DecryptCbc(std::string_view data, std::string_view iv) const;

 private:
  void AddRoundKey(uint8_t* state, int round) const;
  void ShiftRows(uint8_t* state, bool inverse) const;
  void CheckCbcArguments(std::string_view data, std::string_view iv) const;

  int nb_;                           // block length in 32-bit columns
  int nk_;                           // key length in 32-bit words
  int nr_;                           // rounds
  std::vector<uint8_t> round_keys_;  // nb_ * (nr_ + 1) words, four bytes each
};
