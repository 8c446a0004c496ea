// JPEG through libjpeg-turbo. libjpeg reports faults by calling error_exit,
// which must not return: it jumps back to readJpeg, which then frees the
// decoder. No object with a destructor lives in readJpeg's frame.

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "picture_decoders.h"

namespace {

// A progressive picture has about ten scans (libjpeg's own script writes ten
// for colour); more only cost time, each scan a pass over the whole picture.
constexpr int kMaxScans = 64;
// Decoding work: the scans read so far times the picture's pixels, at most
// sixteen scans of the largest picture allowed.
constexpr long long kMaxScanPixels = 16 * kMaxPicturePixels;
// libjpeg's own working memory (coefficients of a progressive picture).
constexpr long kMaxDecoderMemory = 512L * 1024 * 1024;

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpBack(j_common_ptr c) {
  auto* e = reinterpret_cast<JpegErrors*>(c->err);
  std::longjmp(e->jump, 1);
}

[[noreturn]] void onError(j_common_ptr c) {
  auto* e = reinterpret_cast<JpegErrors*>(c->err);
  c->err->format_message(c, e->message);
  jumpBack(c);
}

void onMessage(j_common_ptr, int) {}  // warnings of damaged data: the picture shows what decoded

void onProgress(j_common_ptr c) {
  auto* d = reinterpret_cast<j_decompress_ptr>(c);
  auto* e = reinterpret_cast<JpegErrors*>(c->err);
  const long long scans = d->input_scan_number;
  if (scans > kMaxScans) {
    std::snprintf(e->message, sizeof e->message, "the JPEG has more than %d scans", kMaxScans);
    jumpBack(c);
  }
  if (scans * (long long)d->image_width * (long long)d->image_height > kMaxScanPixels) {
    std::snprintf(e->message, sizeof e->message,
                  "the JPEG's %lld scans of %u x %u pixels pass %lld pixels of decoding work", scans,
                  unsigned(d->image_width), unsigned(d->image_height), kMaxScanPixels);
    jumpBack(c);
  }
}

struct JpegJob {
  const std::string* bytes;
  TDecodedPicture* out;
  std::string fault;  // set when reading fails
};

// Size checks and allocation happen between the header and the pixels; their
// faults are kept in the job and reported after the decoder is freed.
bool acceptSize(JpegJob& job, long long width, long long height) {
  try {
    checkCompressedPictureSize(width, height, job.bytes->size());
    job.out->width = int(width);
    job.out->height = int(height);
    job.out->rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    return true;
  } catch (const TPictureFault& e) {
    job.fault = e.what();
  } catch (const std::bad_alloc&) {
    job.fault = "out of memory";
  }
  return false;
}

bool readJpeg(JpegJob& job) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  jpeg_progress_mgr progress;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = onError;
  errors.pub.emit_message = onMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    job.fault = errors.message;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  progress.progress_monitor = onProgress;
  cinfo.progress = &progress;
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(job.bytes->data()),
               static_cast<unsigned long>(job.bytes->size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!acceptSize(job, cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  const std::size_t rowBytes = std::size_t(job.out->width) * 4;
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = &job.out->rgba[cinfo.output_scanline * rowBytes];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

TDecodedPicture decodeJpeg(const std::string& bytes) {
  TDecodedPicture out;
  JpegJob job{&bytes, &out, {}};
  if (!readJpeg(job)) throw TPictureFault(job.fault);
  return out;
}
