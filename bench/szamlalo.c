/* A plugin for qemu's user mode that counts the guest instructions a program executes, so that two
   readers of one instruction set can be compared where no processor of it can be timed (ARM64 on
   this machine). At exit it writes "insns N" to qemu's log:

     cc -shared -fPIC -O2 -o szamlalo.so bench/szamlalo.c
     qemu-aarch64 -plugin ./szamlalo.so -d plugin -D LOG ./program

   Debian ships no header of qemu's plugin interface, so the few calls used are declared here, as
   version 1 of it, that of qemu 7.2, has them. */
#include <inttypes.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#define KIVITT __attribute__((visibility("default")))

typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;

enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id,
                                           void (*cb)(qemu_plugin_id_t, struct qemu_plugin_tb*));
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb* tb, enum qemu_plugin_op op,
                                              void* ptr, uint64_t imm);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, void (*cb)(qemu_plugin_id_t, void*),
                                    void* userdata);
void qemu_plugin_outs(const char* string);

/* qemu refuses a plugin that does not name the interface version it was written for. */
KIVITT int qemu_plugin_version = 1;

static uint64_t utasitasok;

/* A translated block adds its instruction count each time it starts, by code that qemu puts
   inline into the block rather than by a call: a block runs to its end but for a fault, and the
   program is one thread. */
static void Lefordit(qemu_plugin_id_t id, struct qemu_plugin_tb* tb) {
  (void)id;
  qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &utasitasok,
                                           qemu_plugin_tb_n_insns(tb));
}

static void Kilep(qemu_plugin_id_t id, void* adat) {
  (void)id;
  (void)adat;
  char sor[48];
  (void)snprintf(sor, sizeof sor, "insns %" PRIu64 "\n", utasitasok);
  qemu_plugin_outs(sor);
}

KIVITT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info, int argc,
                               char** argv) {
  (void)info;
  (void)argc;
  (void)argv;
  qemu_plugin_register_vcpu_tb_trans_cb(id, Lefordit);
  qemu_plugin_register_atexit_cb(id, Kilep, NULL);
  return 0;
}
